#pragma once

#include "runtime/core/Value.h"

#include <concepts>
#include <functional>
#include <optional>

namespace velmora::utils {

// Searches over lists sorted by a time stamp.
class ArrayUtils {
public:
    // For strictly increasing stamps: the index of the last item whose stamp is at most `stamp`, or -1
    // when `stamp` lies below the first item's; with repeated stamps, one of the items equal to it.
    // Probes by interpolation, so evenly spaced stamps are found at the first probe. `stampOf(item)`
    // reads an item's stamp; start and finish bound the search (default: the whole list).
    template <class Items, class StampOf>
    requires std::invocable<StampOf, const typename Items::value_type&>
    static int getPos2(const Items& items, double stamp, StampOf stampOf, int start = 0,
                       std::optional<int> finish = {}) {
        return search(
            static_cast<int>(items.size()), stamp,
            [&](int i) { return static_cast<double>(stampOf(items[i])); }, start, finish);
    }
    // The same over a list of records, reading the number in `field`.
    static int getPos2(const rt::List& items, double stamp, const QString& field, int start = 0,
                       std::optional<int> finish = {});

private:
    static int search(int count, double stamp, const std::function<double(int)>& stampAt, int start,
                      std::optional<int> finish);
};

} // namespace velmora::utils
