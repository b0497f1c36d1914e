/*
 * Combines rectangles by comparing their edges, then turns the result back into origin and size.
 */
#include "runtime/core/Rect.h"

#include <algorithm>

namespace rt {

Rect Rect::united(const Rect& o) const {
    if (isEmpty())
        return o;
    if (o.isEmpty())
        return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
}

Rect Rect::intersected(const Rect& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Rectangles that merely touch give nothing: 0..10 and 10..20 meet with l = r = 10.
    if (r <= l || b <= t)
        return {};
    return {l, t, r - l, b - t};
}

} // namespace rt
