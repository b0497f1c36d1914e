/*
 * Fixes the fade's goal at 100 percent; from alpha 0.5 the first frame moves by 5, from 50 to 55.
 */
#pragma once

#include "app/animationpackage/animations/FadeAnimation.h"

namespace velmora::animationpackage::animations {

// Fades the target in to full opacity.
class AppearAnimation : public FadeAnimation {
public:
    static std::shared_ptr<AppearAnimation> create(rt::DisplayObjectPtr target) {
        // std::make_shared could not call the private constructor.
        return std::shared_ptr<AppearAnimation>(new AppearAnimation(std::move(target)));
    }

private:
    explicit AppearAnimation(rt::DisplayObjectPtr target) : FadeAnimation(std::move(target), 100) {}
};

} // namespace velmora::animationpackage::animations
