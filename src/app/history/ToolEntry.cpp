#include "app/history/ToolEntry.h"

#include "app/layers/ILayer.h"
#include "app/tools/ITool.h"
#include "app/tools/ToolClass.h"
#include "app/utils/ArrayUtils.h"
#include "app/utils/Utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::history {

using tools::timeOf;

ToolEntry::ToolEntry(tools::ToolClass& toolClass, tools::IDrawingSurface* surface,
                     std::shared_ptr<layers::ILayer> layer)
    : id_(utils::Utils::getRandom(8)), toolClass_(toolClass), surface_(surface), layer_(std::move(layer)) {}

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

double ToolEntry::rasterTime() const {
    return std::max(recentTime(), releaseTime_.value_or(0));
}

void ToolEntry::noteRelease(double time, std::uint64_t order) {
    releaseTime_ = time;
    releaseOrder_ = order;
}

bool ToolEntry::entersRasterAtRelease() const {
    return toolClass_.traits().replaysFromFirstTime;
}

bool ToolEntry::waitsForRelease() const {
    return tool_ && entersRasterAtRelease() && appliedTo_ && *appliedTo_ < rasterTime();
}

void ToolEntry::removeEntriesAfterTime(double time) {
    if (releaseTime_ && *releaseTime_ > time)
        releaseTime_ = time;
    if (recentTime() <= time)
        return;
    if (firstTime() >= time) {
        entry_points_.clear();
        return;
    }
    // A sample taken at the time itself is on the canvas there (windows include their end), so it
    // stays. Samples taken together share a time, and the search may land on any of them.
    int keep = utils::ArrayUtils::getPos2(entry_points_, time, timeOf);
    const int count = length();
    while (keep + 1 < count && timeOf(entry_points_[keep + 1]) <= time)
        ++keep;
    while (keep >= 0 && timeOf(entry_points_[keep]) > time)
        --keep;
    entry_points_.resize(static_cast<std::size_t>(keep + 1));
}

bool ToolEntry::applyTool(double from, double to) {
    if (!overlaps(from, to)) {
        clearTool();
        return false;
    }
    if (!tool_ && !entry_points_.empty())
        tool_ = toolClass_.create(nullptr, entry_points_.front());
    if (!tool_)
        return false;
    // Such a stroke reaches the raster only at its last sample, so a partial replay starts over.
    if (entersRasterAtRelease())
        from = firstTime();
    appliedTo_ = windowEnd(to);
    tool_->applyImpact(entry_points_, surface_, layer_.get(), {from, *appliedTo_});
    return true;
}

// Before its release the stroke stays an overlay: the window stops short of its last sample.
double ToolEntry::windowEnd(double to) const {
    if (!entersRasterAtRelease() || to >= rasterTime())
        return to;
    return std::min(to, std::nextafter(recentTime(), -std::numeric_limits<double>::infinity()));
}

// A fresh tool draws its first window from the start inclusive, so only later samples need steps.
std::vector<ToolEntry::Step> ToolEntry::pendingSteps(double from, double to) const {
    const double drawn = tool_ && appliedTo_ ? *appliedTo_ : entersRasterAtRelease() ? firstTime() : from;
    const double end = windowEnd(to);
    std::vector<Step> steps;
    if (entry_points_.size() < 2)
        return steps;
    const auto last = std::prev(entry_points_.end());
    for (auto point = std::partition_point(entry_points_.begin() + 1, entry_points_.end(),
                                           [drawn](const rt::Record& r) { return timeOf(r) <= drawn; });
         point != entry_points_.end() && timeOf(*point) <= end; ++point) {
        if (point == last && entersRasterAtRelease())
            steps.push_back(releaseStep());
        else
            steps.push_back({timeOf(*point), 0});
    }
    return steps;
}

void ToolEntry::clearTool() {
    if (!tool_)
        return;
    const std::shared_ptr<tools::ITool> tool = std::move(tool_);
    appliedTo_.reset();
    tool->cancelImpact();
    tool->resetSession();
    tool->destroy();
}

} // namespace velmora::history
