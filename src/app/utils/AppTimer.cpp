/*
 * Counts readings instead of measuring time; the real clock only decides when to pause. After
 * readings 1 and 2, a pause takes 3, resuming takes 4, and the reading that resumed the clock
 * returns 5.
 */
#include "app/utils/AppTimer.h"

#include "runtime/time/Clock.h"

#include <cmath>
#include <limits>

namespace velmora::utils {

double AppTimer::time() {
    resume();
    return takeTick();
}

void AppTimer::resume() {
    pauseTimer_ = rt::Clock::schedule(rt::Clock::now() + kPauseDelayMs, &AppTimer::pause);
    if (pauseTime_ != -1) {
        takeTick();
        pauseTime_ = -1;
    }
}

void AppTimer::restart() {
    counter_ = 1;
}

void AppTimer::continueAfter(double time) {
    // The upper bound keeps the added 1 within 32 bits, and NaN fails the comparisons. With the
    // counter at 5, a time of 7.5 makes 8 the next tick, while a time of 4 changes nothing.
    if (time >= 0 && time < std::numeric_limits<std::int32_t>::max() && time >= counter_)
        counter_ = static_cast<std::int32_t>(std::floor(time)) + 1;
}

void AppTimer::reset() {
    counter_ = 1;
    pauseTimer_.cancel();
    pauseTime_ = -1;
}

std::int32_t AppTimer::takeTick() {
    const std::int32_t tick = counter_;
    // The counter is a signed 32-bit number that wraps; unsigned arithmetic keeps the wrap defined.
    counter_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter_) + 1u);
    return tick;
}

void AppTimer::pause() {
    pauseTimer_.cancel();
    pauseTime_ = takeTick();
}

} // namespace velmora::utils
