#include "app/history/ToolEntry.h"

#include "app/layers/ILayer.h"
#include "app/tools/ITool.h"
#include "app/tools/ToolClass.h"
#include "app/utils/ArrayUtils.h"
#include "app/utils/Utils.h"

namespace velmora::history {

using tools::timeOf;

ToolEntry::ToolEntry(tools::ToolClass& toolClass, IVelmora* velmora, std::shared_ptr<layers::ILayer> layer)
    : id_(utils::Utils::getRandom(8)), toolClass_(toolClass), velmora_(velmora), layer_(std::move(layer)) {}

ToolEntry::~ToolEntry() {
    clearTool();
}

const rt::Record* ToolEntry::firstEntry() const {
    return entry_points_.empty() ? nullptr : &entry_points_.front();
}

const rt::Record* ToolEntry::recentEntry() const {
    return entry_points_.empty() ? nullptr : &entry_points_.back();
}

double ToolEntry::firstTime() const {
    return entry_points_.empty() ? 0 : timeOf(entry_points_.front());
}

double ToolEntry::recentTime() const {
    return entry_points_.empty() ? 0 : timeOf(entry_points_.back());
}

void ToolEntry::removeEntriesAfterTime(double time) {
    if (recentTime() < time)
        return;
    if (firstTime() >= time) {
        entry_points_.clear();
        return;
    }
    int keep = utils::ArrayUtils::getPos2(entry_points_, time, timeOf);
    // Samples taken together share a time, and the search may land on any of them.
    const int count = length();
    while (keep + 1 < count && timeOf(entry_points_[keep + 1]) < time)
        ++keep;
    while (keep >= 0 && timeOf(entry_points_[keep]) >= time)
        --keep;
    entry_points_.resize(static_cast<std::size_t>(keep + 1));
}

bool ToolEntry::applyTool(double from, double to) {
    if (!(to > firstTime() && from < recentTime())) {
        clearTool();
        return false;
    }
    if (!tool_ && !entry_points_.empty())
        tool_ = toolClass_.create(nullptr, entry_points_.front());
    if (!tool_)
        return false;
    // Such a stroke reaches the raster only at its last sample, so a partial replay starts over.
    if (toolClass_.traits().replaysFromFirstTime)
        from = firstTime();
    tool_->applyImpact(entry_points_, velmora_, layer_.get(), {from, to});
    return true;
}

void ToolEntry::clearTool() {
    if (!tool_)
        return;
    const std::shared_ptr<tools::ITool> tool = std::move(tool_);
    tool->cancelImpact();
    tool->resetSession();
    tool->destroy();
}

} // namespace velmora::history
