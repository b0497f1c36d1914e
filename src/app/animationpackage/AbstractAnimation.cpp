/*
 * Runs the life cycle shared by the animations: start() subscribes to display frames and sets a
 * timer, either of which can lead to stop(), and stop() announces the end before destroy() drops
 * both.
 */
#include "app/animationpackage/AbstractAnimation.h"

#include "app/animationpackage/AnimationEvent.h"
#include "runtime/time/Clock.h"

namespace velmora::animationpackage {

void AbstractAnimation::start(std::optional<rt::Record> options) {
    // Kept before the event goes out, so a listener of the start can already read options().
    options_ = options.value_or(rt::Record{});
    dispatchEvent(AnimationEvent(AnimationEvent::ANIMATION_START));
    frame_ = listen(rt::Event::ENTER_FRAME, [this](rt::Event&) { step(); });
    started_ = true;
    safetyStop_ = rt::Clock::schedule(rt::Clock::now() + kSafetyStopMs, [this] { stop(); });
}

void AbstractAnimation::stop() {
    if (!alive_)
        return;
    // A listener of the stop may drop the last owner of this animation.
    const auto keep = weak_from_this().lock();
    dispatchEvent(AnimationEvent(AnimationEvent::ANIMATION_STOP));
    destroy();
}

void AbstractAnimation::destroy() {
    frame_.reset();
    safetyStop_.cancel();
    started_ = false;
    alive_ = false;
}

} // namespace velmora::animationpackage
