#pragma once

#include "runtime/time/ScheduledCall.h"

#include <cstdint>

namespace velmora::utils {

// The logical clock of the painting's history: each reading hands out the next whole number. A second
// without readings pauses it, which costs one tick, and the next reading resumes it for another, so a
// long pause leaves a gap of only two ticks in the stamps.
class AppTimer {
public:
    static constexpr std::int64_t kPauseDelayMs = 1000;

    // Resumes the clock, then takes a tick and returns it.
    static double time();
    // Re-arms the pause one-shot; a paused clock takes one tick and runs again.
    static void resume();
    // Hands out 1 next; the pause one-shot and the paused state stay as they are.
    static void restart();
    // Hands out the first whole tick after time next, unless the clock is past it already: a
    // history brought back from an earlier run goes on with later times.
    static void continueAfter(double time);

    // The next tick to hand out.
    static std::int32_t counter() { return counter_; }
    // The tick taken when the clock last paused; -1 while running.
    static double pauseTime() { return pauseTime_; }
    // Whether the pause one-shot is waiting.
    static bool pausePending() { return pauseTimer_.pending(); }

    // For tests: counter 1, no one-shot, running.
    static void reset();

private:
    static std::int32_t takeTick();
    static void pause();

    static inline std::int32_t counter_ = 1;
    static inline rt::ScheduledCall pauseTimer_;
    static inline double pauseTime_ = -1;
};

} // namespace velmora::utils
