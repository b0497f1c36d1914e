#pragma once

#include "app/HeadlessVelmora.h"
#include "app/history/NewTimeMachine.h"
#include "app/tools/penciltool/PencilSpriteHolder.h"
#include "app/utils/AppTimer.h"

#include <QHashFunctions>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

namespace velmora::testing {

// What the document showed from one tick on: hashes of the raster and of the raster with the
// overlays on top, and whether a pencil's overlay was there.
struct Shown {
    std::size_t raster = 0;
    std::size_t picture = 0;
    bool overlay = false;

    bool operator==(const Shown&) const = default;
};

// What a painting showed live, noted after input events by the last tick the clock handed out, so
// that any position of the history can be compared with what was on screen at that time.
class PaintingNotes {
public:
    // Which parts of what is shown a comparison looks at.
    enum class Compare { RasterAndOverlay, Everything };

    explicit PaintingNotes(HeadlessVelmora& app) : app_(app) {}

    // Notes the untouched canvas, shown before the first note; call it once the workspace is built.
    void noteBlank() { blank_ = shown(); }
    // Notes what is shown now under tick, or under the last tick handed out.
    void note(double tick) { live_[tick] = shown(); }
    void noteNow() { note(utils::AppTimer::counter() - 1); }
    // After a release, which takes no sample: a stroke it filed that entered the raster then shows
    // so from its release on, which comes after its last sample and any other finger's drawn by
    // then. (The tick the clock handed out last went to the next impact the tool started, so a
    // note under it would come out of order with the samples.)
    void noteReleases(const std::vector<history::NewTimeMachine::EntryPtr>& filedBefore) {
        for (const auto& entry : filedStrokes())
            if (entry->entersRasterAtRelease() &&
                std::find(filedBefore.begin(), filedBefore.end(), entry) == filedBefore.end())
                note(entry->rasterTime());
    }
    // Drops the notes after position: the history from there on was cut away and is drawn anew.
    void forgetAfter(double position) { live_.erase(live_.upper_bound(position), live_.end()); }
    // After a material's press, which strokes twice on two ticks in a row in one event: between
    // them the history shows the first stroke alone, which was never on screen, so positions from
    // the first tick up to the second have nothing to be compared with.
    void noteUnseenPress() {
        const double second = utils::AppTimer::counter() - 1;
        unseen_.emplace_back(second - 1, second);
    }
    // The note of a tick, made if there was none.
    Shown& at(double tick) { return live_[tick]; }
    bool noted(double tick) const { return live_.count(tick) == 1; }

    // The picture with the overlays is drawn only while there is one; without, it is the raster.
    Shown shown() const {
        const auto& layer = *app_.controller->bitmapLayer();
        bool overlay = false;
        for (int i = 0; i < layer.numChildren(); ++i)
            overlay = overlay ||
                      std::dynamic_pointer_cast<tools::penciltool::PencilSpriteHolder>(layer.getChildAt(i));
        const std::size_t raster = digest(app_.canvas().image());
        if (!overlay)
            return {raster, raster, false};
        rt::Raster picture(app_.canvas().width(), app_.canvas().height(), false);
        picture.draw(layer);
        return {raster, digest(picture.image()), true};
    }

    // What the painting showed live at position: the note of the last tick not after it.
    const Shown& liveAt(double position) const {
        const auto after = live_.upper_bound(position);
        return after == live_.begin() ? blank_ : std::prev(after)->second;
    }

    // Whether the document shows what it showed live at the history's position.
    ::testing::AssertionResult showsLive(const char* step, Compare compare = Compare::Everything) const {
        const double position = history::NewTimeMachine::currentPosition();
        const auto within = [position](const std::pair<double, double>& ticks) {
            return position >= ticks.first && position < ticks.second;
        };
        if (std::any_of(unseen_.begin(), unseen_.end(), within))
            return ::testing::AssertionSuccess();
        const Shown now = shown(), then = liveAt(position);
        const bool same = compare == Compare::Everything
                              ? now == then
                              : now.raster == then.raster && now.overlay == then.overlay;
        if (same)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << step << " to " << position << " shows another "
                                             << (now.raster != then.raster ? "raster" : "")
                                             << (now.picture != then.picture ? " picture" : "")
                                             << (now.overlay != then.overlay ? " overlay" : "");
    }

    static std::size_t digest(const QImage& image) {
        return qHashBits(image.constBits(), std::size_t(image.sizeInBytes()));
    }

private:
    HeadlessVelmora& app_;
    std::map<double, Shown> live_;
    std::vector<std::pair<double, double>> unseen_;
    Shown blank_;
};

} // namespace velmora::testing
