#pragma once

#include "runtime/events/EventDispatcher.h"
#include "runtime/time/ScheduledCall.h"

#include <cstdint>

namespace rt {

// A timer on the virtual clock: after start(), raises "timer" every `delay` ms (ticks fall exactly on
// start + k * delay) until stopped or, with a repeat count above 0, until that many ticks have run,
// then raises "timerComplete". Destroying the timer withdraws its pending tick.
class Timer : public EventDispatcher {
public:
    // delayMs below 1 counts as 1, so a repeating timer cannot hold time still; repeatCount 0 = forever.
    explicit Timer(std::int64_t delayMs, int repeatCount = 0);

    std::int64_t delay() const { return delay_; }
    // Changes the delay; a running timer starts its current wait over with the new one.
    void setDelay(std::int64_t delayMs);
    int repeatCount() const { return repeatCount_; }
    // Changes the count; a running timer that has already ticked that often stops.
    void setRepeatCount(int count);
    // Ticks run since the last reset().
    int currentCount() const { return currentCount_; }
    bool running() const { return running_; }

    // Starts waiting for the next tick; does nothing when already running.
    void start();
    // Withdraws the pending tick; currentCount is kept.
    void stop();
    // Stops and sets currentCount back to 0.
    void reset();

private:
    void arm();
    void tick();
    bool countReached() const { return repeatCount_ > 0 && currentCount_ >= repeatCount_; }

    std::int64_t delay_;
    int repeatCount_;
    int currentCount_ = 0;
    bool running_ = false;
    ScheduledCall pending_;
};

} // namespace rt
