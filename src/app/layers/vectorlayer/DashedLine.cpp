/*
 * Draws dashed lines by cutting each segment into pieces and stroking only the dashes. Even
 * pattern positions are dashes and odd ones gaps. What a segment leaves of an entry is kept for
 * the next lineTo, so the pattern can run on around a corner, while moveTo restarts it.
 */
#include "app/layers/vectorlayer/DashedLine.h"

#include <algorithm>
#include <cmath>

namespace velmora::layers::vectorlayer {

std::shared_ptr<DashedLine> DashedLine::create(double weight, unsigned color, std::vector<double> pattern) {
    return std::shared_ptr<DashedLine>(new DashedLine(weight, color, std::move(pattern)));
}

DashedLine::DashedLine(double weight, unsigned color, std::vector<double> pattern)
    : pattern_(std::move(pattern)), weight_(weight), color_(color) {
    // With an odd count the last dash would run into the first without a gap, so {10} becomes {10,
    // 5}.
    if (pattern_.size() % 2 == 1)
        pattern_.push_back(5);
    // A pattern without length would never get along a segment.
    if (std::none_of(pattern_.begin(), pattern_.end(), [](double entry) { return entry > 0; }))
        pattern_ = {5, 5};
    applyLineStyle();
}

void DashedLine::applyLineStyle() {
    graphics().lineStyle(weight_, color_, alpha_, rt::CapsStyle::None);
}

void DashedLine::lineStyle(double weight, unsigned color, double alpha) {
    weight_ = weight;
    color_ = color;
    alpha_ = alpha;
    applyLineStyle();
}

void DashedLine::moveTo(double x, double y) {
    graphics().moveTo(x, y);
    x_ = x;
    y_ = y;
    remainder_ = 0;
    position_ = 0;
}

void DashedLine::lineTo(double x, double y) {
    const double dx = x - x_, dy = y - y_;
    const double length = std::hypot(dx, dy);
    double walked = 0;
    const auto pointAt = [&](double along) {
        // A segment of no length would otherwise divide by zero.
        const double k = length > 0 ? along / length : 0;
        return std::pair{x_ + dx * k, y_ + dy * k};
    };
    while (true) {
        const double entry = remainder_ > 0 ? remainder_ : pattern_[position_];
        const bool dash = position_ % 2 == 0;
        const bool shortOfEnd = walked + entry < length;
        const double to = shortOfEnd ? walked + entry : length;
        if (dash) {
            const auto [fx, fy] = pointAt(walked);
            const auto [tx, ty] = pointAt(to);
            graphics().moveTo(fx, fy);
            graphics().lineTo(tx, ty);
        }
        if (!shortOfEnd) {
            // With {5, 5} a segment of 12 draws 0 to 5 and 10 to 12, and leaves 3 of the dash for
            // the next segment.
            remainder_ = entry - (length - walked);
            break;
        }
        walked = to;
        remainder_ = 0;
        position_ = (position_ + 1) % pattern_.size();
    }
    graphics().moveTo(x, y);
    // Changed only now, because pointAt measures from the segment's start.
    x_ = x;
    y_ = y;
}

void DashedLine::clear() {
    graphics().clear();
    applyLineStyle();
    moveTo(0, 0);
}

} // namespace velmora::layers::vectorlayer
