#pragma once

#include "app/tools/Impact.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace velmora {
class IVelmora;
namespace layers {
class ILayer;
}
namespace tools {
class ITool;
class ToolClass;
} // namespace tools
} // namespace velmora

namespace velmora::history {

// One filed stroke: its impact, the class that drew it and a replay tool of that class, made when
// the stroke is first replayed and kept until clearTool(), so that a growing window draws only the
// samples it has not drawn yet.
class ToolEntry {
public:
    // Gives the entry 8 random characters as id. The controller outlives every entry.
    ToolEntry(tools::ToolClass& toolClass, IVelmora* velmora, std::shared_ptr<layers::ILayer> layer);
    ~ToolEntry();
    ToolEntry(const ToolEntry&) = delete;
    ToolEntry& operator=(const ToolEntry&) = delete;

    const QString& id() const { return id_; }
    tools::ToolClass& toolClass() const { return toolClass_; }
    IVelmora* velmora() const { return velmora_; }
    layers::ILayer* layer() const { return layer_.get(); }
    // The replay tool, or null when there is none at the moment.
    tools::ITool* tool() const { return tool_.get(); }

    // The token of the last rebuild pass that applied this entry; 0 before any.
    std::uint64_t updateStamp() const { return updateStamp_; }
    void setUpdateStamp(std::uint64_t stamp) { updateStamp_ = stamp; }

    // The head record, then the point records in increasing time.
    const tools::Impact& entryPoints() const { return entry_points_; }
    void setEntryPoints(tools::Impact points) { entry_points_ = std::move(points); }
    int length() const { return static_cast<int>(entry_points_.size()); }
    // The head record and the last record; null without records.
    const rt::Record* firstEntry() const;
    const rt::Record* recentEntry() const;
    // The head's `t` and the last record's `t`; 0 without records.
    double firstTime() const;
    double recentTime() const;
    // Fewer than two records: nothing left to draw.
    bool isEmpty() const { return entry_points_.size() < 2; }

    // Keeps only the records earlier than time (none when the stroke began at or after it).
    void removeEntriesAfterTime(double time);
    // Draws the part of the stroke in the window from..to when the stroke overlaps it and returns
    // true; otherwise lets go of the replay tool and returns false.
    bool applyTool(double from, double to);
    // Lets go of the replay tool: cancelImpact, resetSession, destroy.
    void clearTool();

private:
    QString id_;
    std::uint64_t updateStamp_ = 0;
    tools::ToolClass& toolClass_;
    tools::Impact entry_points_;
    std::shared_ptr<tools::ITool> tool_;
    IVelmora* velmora_;
    std::shared_ptr<layers::ILayer> layer_;
};

} // namespace velmora::history
