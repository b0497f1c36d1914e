#pragma once

#include "app/animationpackage/EasedAnimation.h"

namespace velmora::animationpackage::animations {

// Eases the target's opacity, counted in percent, towards a goal by a tenth of the way per frame.
class FadeAnimation : public EasedAnimation {
public:
    static constexpr double kDivisor = 10;

protected:
    FadeAnimation(rt::DisplayObjectPtr target, double goalPercent)
        : EasedAnimation(std::move(target), kDivisor), goalPercent_(goalPercent) {}

    utils::geom::GVector read(const rt::DisplayObject& node) const override {
        return utils::geom::GVector(100 * node.alpha());
    }
    void write(rt::DisplayObject& node, const utils::geom::GVector& value) const override {
        node.setAlpha(value.x / 100);
    }
    utils::geom::GVector goal() const override { return utils::geom::GVector(goalPercent_); }

private:
    double goalPercent_;
};

} // namespace velmora::animationpackage::animations
