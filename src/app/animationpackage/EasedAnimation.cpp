/*
 * Eases a value kept here and writes it to the target each frame, adopting the target's own value
 * when that was changed in between.
 */
#include "app/animationpackage/EasedAnimation.h"

namespace velmora::animationpackage {

void EasedAnimation::start(std::optional<rt::Record> options) {
    const auto node = target();
    if (!node)
        return;
    AbstractAnimation::start(std::move(options));
    value_ = lastRead_ = read(*node);
    goal_ = goal();
}

void EasedAnimation::step() {
    const auto node = target();
    if (!node) {
        stop();
        return;
    }
    if (const utils::geom::GVector now = read(*node); now != lastRead_)
        value_ = now;
    if (!value_.moveTo(goal_, divisor_)) {
        stop();
        return;
    }
    write(*node, value_);
    // Read back rather than copied from value_, so rounding by the target does not pass for an
    // outside change.
    lastRead_ = read(*node);
}

} // namespace velmora::animationpackage
