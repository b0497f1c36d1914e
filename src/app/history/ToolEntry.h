#pragma once

#include "app/tools/Impact.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {
namespace layers {
class ILayer;
}
namespace tools {
class IDrawingSurface;
class ITool;
class ToolClass;
} // namespace tools
} // namespace velmora

namespace velmora::history {

// One filed stroke: its impact, the class that drew it and a replay tool of that class, made when
// the stroke is first replayed and kept until clearTool(), so that a growing window draws only the
// samples it has not drawn yet.
//
// A stroke whose drawing enters the raster only at its release (the pencil's line) does so after
// every sample drawn by then, other fingers' included: its release time, rasterTime(), is when a
// replay lets its last sample in and completes it.
class ToolEntry {
public:
    // When a replay draws something: a sample's time, or the release of a stroke that enters the
    // raster then (ordered after the samples of that time and after earlier such releases).
    struct Step {
        double time = 0;
        std::uint64_t release = 0;
        auto operator<=>(const Step&) const = default;
    };

    // Gives the entry 8 random characters as id. The surface the stroke was drawn on outlives
    // every entry.
    ToolEntry(tools::ToolClass& toolClass, tools::IDrawingSurface* surface,
              std::shared_ptr<layers::ILayer> layer);
    ~ToolEntry();
    ToolEntry(const ToolEntry&) = delete;
    ToolEntry& operator=(const ToolEntry&) = delete;

    const QString& id() const { return id_; }
    tools::ToolClass& toolClass() const { return toolClass_; }
    // The surface the stroke was drawn on, which its replays draw on.
    tools::IDrawingSurface* velmora() const { return surface_; }
    layers::ILayer* layer() const { return layer_.get(); }
    // The replay tool, or null when there is none at the moment.
    tools::ITool* tool() const { return tool_.get(); }

    // The token of the last rebuild pass that applied this entry; 0 before any.
    std::uint64_t updateStamp() const { return updateStamp_; }
    void setUpdateStamp(std::uint64_t stamp) { updateStamp_ = stamp; }

    // The head record, then the point records in increasing time.
    const tools::Impact& entryPoints() const { return entry_points_; }
    // Takes the records without the spare room a live stroke grew them with: a painting keeps
    // thousands of entries.
    void setEntryPoints(tools::Impact points) {
        entry_points_ = std::move(points);
        entry_points_.shrink_to_fit();
    }
    int length() const { return static_cast<int>(entry_points_.size()); }
    // The head record and the last record; null without records.
    const rt::Record* firstEntry() const;
    const rt::Record* recentEntry() const;
    // The head's `t` and the last record's `t`; 0 without records.
    double firstTime() const;
    double recentTime() const;
    // Fewer than two records: nothing left to draw.
    bool isEmpty() const { return entry_points_.size() < 2; }

    // When the stroke entered the raster; its last time unless noteRelease said later.
    double rasterTime() const;
    // For a stroke that enters the raster at its release: the release came after every sample up to
    // time and after `order` earlier such releases.
    void noteRelease(double time, std::uint64_t order);
    // Whether the stroke reaches the raster only at its release.
    bool entersRasterAtRelease() const;
    // When a replay completes the stroke: at rasterTime(), after the samples of that time.
    Step releaseStep() const { return {rasterTime(), releaseOrder_ + 1}; }
    // Whether the replay tool shows the stroke as an overlay that has not entered the raster yet.
    bool waitsForRelease() const;

    // Keeps only the records not after time, which the canvas at time shows (none when the stroke
    // began at or after it); a release after time counts as made at time, since everything after
    // it is gone.
    void removeEntriesAfterTime(double time);
    // The last time the stroke changes the raster: its last sample, or its release for a stroke
    // that enters the raster then (a snapshot between the two does not hold it).
    double lastChange() const { return entersRasterAtRelease() ? rasterTime() : recentTime(); }
    // Whether the stroke changes the raster in the window from..to.
    bool overlaps(double from, double to) const { return to > firstTime() && from < lastChange(); }
    // Draws the part of the stroke in the window from..to when the stroke overlaps it and returns
    // true; otherwise lets go of the replay tool and returns false. A stroke that enters the raster
    // at its release gets its last sample only once to reaches rasterTime().
    bool applyTool(double from, double to);
    // The steps at which applyTool(from, step.time) draws what applyTool(from, to) would draw next,
    // in time order: one per sample, the last one of a stroke entering at release at rasterTime().
    std::vector<Step> pendingSteps(double from, double to) const;
    // Lets go of the replay tool: cancelImpact, resetSession, destroy.
    void clearTool();

private:
    // The end of the window the replay tool is given for to.
    double windowEnd(double to) const;

    QString id_;
    std::uint64_t updateStamp_ = 0;
    tools::ToolClass& toolClass_;
    tools::Impact entry_points_;
    std::shared_ptr<tools::ITool> tool_;
    // The end of the window the replay tool last drew.
    std::optional<double> appliedTo_;
    std::optional<double> releaseTime_;
    std::uint64_t releaseOrder_ = 0;
    tools::IDrawingSurface* surface_;
    std::shared_ptr<layers::ILayer> layer_;
};

} // namespace velmora::history
