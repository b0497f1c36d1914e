/*
 * Repeats by scheduling one call at a time: tick() counts, raises the event and only then arms the
 * next wait. Listeners may change the timer during that event, so its state is examined again
 * afterwards.
 */
#include "runtime/time/Timer.h"

#include "runtime/events/TimerEvent.h"
#include "runtime/time/Clock.h"

#include <algorithm>

namespace rt {

namespace {

bool stillAlive(const std::weak_ptr<ListenerTable>& token) {
    auto table = token.lock();
    return table && table->owner;
}

} // namespace

Timer::Timer(std::int64_t delayMs, int repeatCount)
    : delay_(std::max<std::int64_t>(delayMs, 1)), repeatCount_(std::max(repeatCount, 0)) {}

void Timer::setDelay(std::int64_t delayMs) {
    delay_ = std::max<std::int64_t>(delayMs, 1);
    if (running_)
        arm();
}

void Timer::setRepeatCount(int count) {
    repeatCount_ = std::max(count, 0);
    if (running_ && countReached())
        stop();
}

void Timer::start() {
    if (running_)
        return;
    running_ = true;
    arm();
}

void Timer::stop() {
    running_ = false;
    pending_.cancel();
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::arm() {
    // Assigning over pending_ withdraws a wait still in progress, so setDelay() cannot leave two
    // ticks waiting.
    pending_ = Clock::schedule(Clock::now() + delay_, [this] { tick(); });
}

void Timer::tick() {
    ++currentCount_;
    // Taken before the event, since a listener may destroy the timer; the token must be tested
    // before any member is read.
    const auto alive = aliveToken();
    dispatchEvent(TimerEvent(TimerEvent::TIMER));
    // A listener may have destroyed, stopped or restarted the timer.
    if (!stillAlive(alive) || !running_ || pending_.pending())
        return;
    if (!countReached()) {
        arm();
        return;
    }
    // Cleared before the last event, because start() does nothing while running_ is set and a
    // listener may want to restart.
    running_ = false;
    dispatchEvent(TimerEvent(TimerEvent::TIMER_COMPLETE));
}

} // namespace rt
