#include "app/export/HistoryReplay.h"

#include "app/export/ScaledRecords.h"
#include "app/history/Painting.h"
#include "app/history/TimeMachine.h"
#include "app/IVelmora.h"
#include "app/layers/bitmaplayer/BitmapLayer.h"
#include "app/tools/ToolClass.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace velmora::export_ {

using history::TimeMachine;
using history::ToolEntry;

namespace {

constexpr unsigned kWhite = 0xFFFFFFFF;

// The strokes of the time index, each once, as the index first lists them.
std::vector<const ToolEntry*> strokesOf(const TimeMachine& machine) {
    std::vector<const ToolEntry*> strokes;
    std::set<const ToolEntry*> seen;
    for (const auto& [cell, entries] : machine.cells())
        for (const auto& entry : entries)
            if (seen.insert(entry.get()).second)
                strokes.push_back(entry.get());
    return strokes;
}

} // namespace

HistoryReplay::HistoryReplay(IVelmora& owner, history::Painting& live, double scale)
    : painting_(std::make_shared<history::Painting>()),
      layer_(layers::bitmaplayer::BitmapLayer::create(owner)),
      surface_(owner, *painting_, scale) {
    // A replay keeps no snapshots: it only moves forward, and its store must never touch the files.
    painting_->timeMachine().setSnapshotStore(nullptr);
    if (scale != 1)
        layer_->setBitmap(std::make_shared<rt::Raster>(int(std::lround(layer_->bitmap()->width() * scale)),
                                                       int(std::lround(layer_->bitmap()->height() * scale)),
                                                       false, kWhite));
    painting_->setBitmapLayer(layer_);
    // Strokes are rasterised with the quality of the stage their layer is on, so the replay's layer
    // stands, unseen, on the live canvas's stage.
    layer_->setVisible(false);
    if (rt::Stage* stage = owner.documentStage())
        stage->addChild(layer_);
    const double position = live.timeMachine().currentPosition();
    std::vector<TimeMachine::Refiling> strokes;
    double end = 0;
    const ScaledRecords scaled(scale);
    for (const ToolEntry* stroke : strokesOf(live.timeMachine())) {
        // A record without its own settings replays with the class's options, as on the live canvas.
        painting_->toolOptions(stroke->toolClass()) = live.toolOptions(stroke->toolClass());
        auto copy = std::make_shared<ToolEntry>(stroke->toolClass(), &surface_, layer_);
        copy->setEntryPoints(scaled.of(stroke->toolClass().kind(), stroke->entryPoints()));
        copy->removeEntriesAfterTime(position);
        if (copy->length() == 0)
            continue;
        std::optional<ToolEntry::Step> release;
        if (stroke->entersRasterAtRelease())
            release = ToolEntry::Step{std::min(stroke->releaseStep().time, position), stroke->releaseStep().release};
        // Filed at the end of what came before, so that nothing already copied is cut.
        strokes.push_back({copy, end, std::nullopt, release});
        end = std::max(end, copy->recentTime());
    }
    asCurrent([this, &strokes] { painting_->timeMachine().refile(strokes, 0); });
}

HistoryReplay::~HistoryReplay() {
    // The replay tools go with the strokes, while their options are still the replay's.
    asCurrent([this] { painting_->timeMachine().reset(); });
    layer_->destroy();
}

double HistoryReplay::finish() const {
    const auto& bounds = painting_->timeMachine().globalBounds();
    return bounds ? bounds->finish : 0;
}

const QImage& HistoryReplay::at(double fraction) {
    asCurrent([this, fraction] { painting_->timeMachine().setProgress(std::clamp(fraction, 0.0, 1.0)); });
    return layer_->bitmap()->image();
}

// Replay tools read and write their class's options on the current painting: the replay's own, so
// that the live tools keep theirs.
template <class Work>
void HistoryReplay::asCurrent(Work work) {
    const auto live = history::Painting::swapCurrent(painting_);
    work();
    history::Painting::swapCurrent(live);
}

} // namespace velmora::export_
