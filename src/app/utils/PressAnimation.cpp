/*
 * Builds the press motion from two tweens on the same property, both queued at once. The fall
 * waits out the rise through its delay, so no callback links them. The two tokens travel in the
 * returned object, whose lifetime governs the motion.
 */
#include "app/utils/PressAnimation.h"

#include "runtime/time/Tweener.h"

namespace velmora::utils {

PressAnimation PressAnimation::play(const std::weak_ptr<rt::PropertyTarget>& target, const QString& property,
                                    double peak, double rest, const std::function<void()>& onUpdate,
                                    std::function<void()> onComplete) {
    PressAnimation animation;
    animation.rise_ = rt::Tweener::addTween(target, {.properties = {{property, peak}},
                                                     .time = kRiseSeconds,
                                                     .easing = QEasingCurve::OutSine,
                                                     .onUpdate = onUpdate});
    // The delay equals the rise time, so the whole motion lasts 0.1 + 0.5 = 0.6 s. onComplete goes
    // to this tween alone and can be moved.
    animation.fall_ = rt::Tweener::addTween(target, {.properties = {{property, rest}},
                                                     .time = kFallSeconds,
                                                     .delay = kRiseSeconds,
                                                     .easing = QEasingCurve::OutBounce,
                                                     .onUpdate = onUpdate,
                                                     .onComplete = std::move(onComplete)});
    return animation;
}

} // namespace velmora::utils
