/*
 * Queries walk back from the newest change and stop at the first one already seen, so revisions
 * must be added in non-decreasing order.
 */
#include "runtime/render/ChangeLog.h"

namespace rt {

void ChangeLog::add(std::uint64_t revision, const QRect& area) {
    if (area.isEmpty())
        return;
    changes_.push_back({revision, area});
    if (changes_.size() <= kKept)
        return;
    // Read before the pop destroys it: once revision 5 is dropped, since(5) still answers but
    // since(4) returns nullopt.
    start_ = changes_.front().revision;
    changes_.pop_front();
}

void ChangeLog::restart(std::uint64_t revision) {
    changes_.clear();
    start_ = revision;
}

std::optional<QRegion> ChangeLog::since(std::uint64_t revision) const {
    if (revision < start_)
        return std::nullopt;
    QRegion area;
    for (auto it = changes_.rbegin(); it != changes_.rend() && it->revision > revision; ++it)
        area += it->area;
    return area;
}

std::optional<QRect> ChangeLog::boundsSince(std::uint64_t revision) const {
    if (revision < start_)
        return std::nullopt;
    // Stays a null rectangle, distinct from nullopt, when nothing is newer.
    QRect bounds;
    for (auto it = changes_.rbegin(); it != changes_.rend() && it->revision > revision; ++it)
        bounds |= it->area;
    return bounds;
}

} // namespace rt
