#pragma once

#include "runtime/core/PropertyTarget.h"
#include "runtime/time/Tween.h"
#include "runtime/time/TweenToken.h"

#include <memory>

namespace rt {

// The property animation facility. Tweens step in the frame loop's tween phase, on the virtual clock:
//
//   1. addTween: the tween is due to start `delay` seconds from now and to end `time` seconds later.
//      It takes over its properties from every older tween of the same object whose time span
//      overlaps its own; an older tween left with no properties ends without onComplete. A tween
//      that waits for an older one to end (chained by its delay) leaves that one alone.
//   2. First step at or after the start: the start values are read from the target; properties the
//      target does not have are dropped.
//   3. Each step: value = start + (target - start) * easing(elapsed / time), then onUpdate.
//   4. The step at or after the end sets every property to its target exactly, then onComplete.
//
// A tween holds its target weakly: when the target is destroyed, the tween ends silently. Its token
// ends it when dropped, so whoever its callbacks touch keeps the token. A tween with neither time nor
// delay is applied and completed at once, inside addTween, and gives an empty token.
//
// Every property named must be one the target has: in debug builds an unknown name stops the
// program; in release builds it is dropped.
class Tweener {
public:
    // Starts animating the target's properties as the tween describes; a dead target is ignored.
    [[nodiscard]] static TweenToken addTween(std::weak_ptr<PropertyTarget> target, Tween tween);
    // Ends every tween of the target where it stands, without onComplete.
    static void removeTweens(const PropertyTarget* target);
    // Whether a tween of the target is running or waiting for its delay.
    static bool isTweening(const PropertyTarget* target);
    // Ends every tween of every object without onComplete (for tests and shutdown).
    static void removeAllTweens();

private:
    friend class TweenToken;
    static void cancel(RunningTween& running);
    static bool isRunning(const RunningTween& running);
    static void step();
};

} // namespace rt
