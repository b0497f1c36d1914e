/*
 * Searches by interpolation: it guesses an index from where the stamp lies between the two ends of
 * the range, then checks the guess and one neighbour before it narrows the range. The public
 * overloads only supply the function that reads a stamp.
 */
#include "app/utils/ArrayUtils.h"

#include "runtime/core/Record.h"

#include <cassert>
#include <cmath>

namespace velmora::utils {

int ArrayUtils::getPos2(const rt::List& items, double stamp, const QString& field, int start,
                        std::optional<int> finish) {
    return getPos2(
        items, stamp,
        [&](const rt::Value& item) {
            assert(item.record());
            return item.record()->get(field).toNumber();
        },
        start, finish);
}

int ArrayUtils::search(int count, double stamp, const std::function<double(int)>& stampAt, int start,
                       std::optional<int> finish) {
    if (count == 0 || std::isnan(stamp))
        return -1;
    int last = finish.value_or(count - 1);
    assert(start >= 0 && start <= last && last < count);
    // Each round narrows [start, last] strictly, so the loop ends even on unsorted input.
    while (true) {
        const double first = stampAt(start);
        const double end = stampAt(last);
        // A stamp below the range gives -1 only when start is 0; with a later start it gives
        // start.
        if (stamp <= first)
            return (start != 0 || stamp == first) ? start : -1;
        if (stamp >= end)
            return last;
        // Here first < stamp < end, so the divisor is positive. For stamps 0, 10, 20, 30 and stamp
        // 20 this is 0 + floor(3 * 20 / 30) = 2, a direct hit.
        const int pos =
            start + static_cast<int>(std::floor((last - start) * (stamp - first) / (end - first)));
        const double probed = stampAt(pos);
        if (probed == stamp)
            return pos;
        if (probed > stamp) {
            if (stampAt(pos - 1) <= stamp)
                return pos - 1;
            last = pos - 1;
        } else {
            // For stamps 0, 1, 2, 100 and stamp 50, the first probe is index 1; index 2 is still
            // below 50, so the search goes on from there and returns 2.
            const double next = stampAt(pos + 1);
            if (next >= stamp)
                return next == stamp ? pos + 1 : pos;
            start = pos + 1;
        }
    }
}

} // namespace velmora::utils
