/*
 * Fixes the fade's goal at 0 percent; from alpha 1 the first frame goes from 100 to 90.
 */
#pragma once

#include "app/animationpackage/animations/FadeAnimation.h"

namespace velmora::animationpackage::animations {

// Fades the target out to full transparency.
class DisappearAnimation : public FadeAnimation {
public:
    static std::shared_ptr<DisappearAnimation> create(rt::DisplayObjectPtr target) {
        // Ownership by a shared_ptr lets weak_from_this() in stop() find an owner.
        return std::shared_ptr<DisappearAnimation>(new DisappearAnimation(std::move(target)));
    }

private:
    explicit DisappearAnimation(rt::DisplayObjectPtr target) : FadeAnimation(std::move(target), 0) {}
};

} // namespace velmora::animationpackage::animations
