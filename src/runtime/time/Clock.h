#pragma once

#include "runtime/time/ScheduledCall.h"

#include <QDateTime>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>

namespace rt {

// The one virtual clock: whole milliseconds since start, moved only by advance()/advanceTo(). The
// window host feeds it real elapsed time; tests and the headless host move it by hand, so every timer,
// frame and tween happens at an exact, repeatable time.
//
// Moving time to T runs, in time order, every scheduled call due at or before T (each at its own due
// time, ties in scheduling order) and every frame boundary up to T. Frame n (n = 1, 2, ...) is due at
// the first whole millisecond at or after n * 1000 / 60, computed from n so there is no drift: 17, 34,
// 50, 67, 84, 100, ... A call and a frame due at the same millisecond: the call runs first, as the
// frame's first step. Calls scheduled while time moves run in the same move when they fall due.
class Clock {
public:
    static constexpr int kFramesPerSecond = 60;

    // Milliseconds since start (or since the last reset()).
    static std::int64_t now() { return now_; }
    // The wall clock: the real date and time at start (or reset) plus now().
    static QDateTime wallClock();
    // The number of frames run since start (or reset).
    static std::int64_t frameCount() { return frame_; }
    // When the next scheduled call or frame falls due; lets a host sleep until then.
    static std::int64_t nextDueTime();
    // When the next scheduled call falls due (never before now), or nothing when none waits: a host
    // that runs no frames sleeps until then.
    static std::optional<std::int64_t> nextCallTime();
    // Whether time is being moved now, that is, a callback or frame it runs is on the stack.
    static bool moving() { return advancing_; }

    // Moves time forward by ms (negative counts as 0), running due calls and frames on the way.
    static void advance(std::int64_t ms) { advanceTo(now_ + (ms > 0 ? ms : 0)); }
    // Moves time forward to the given time; an earlier time leaves it where it is. Must not be called
    // from a callback or frame it runs. With maxFrames, at most that many frames run: when more are
    // due, the oldest are dropped (counted, never run), so after a slow frame the loop does not fall
    // further behind catching up. Scheduled calls all run, at their own times.
    static void advanceTo(std::int64_t time, std::int64_t maxFrames = INT64_MAX);

    // Runs callback when time reaches dueMs (a due time in the past means the next move of time).
    // The call is withdrawn when the returned token is destroyed or cancelled.
    [[nodiscard]] static ScheduledCall schedule(std::int64_t dueMs, std::function<void()> callback);

    // For tests: time 0, no frames run, every scheduled call dropped (their tokens become inert), and
    // the wall clock rebased on the real time.
    static void reset();

private:
    friend class ScheduledCall;
    static void withdraw(std::int64_t due, std::uint64_t sequence);
    static bool isWaiting(std::int64_t due, std::uint64_t sequence);
    static std::int64_t frameTime(std::int64_t frame);
    // The last frame due at or before time.
    static std::int64_t lastFrameBy(std::int64_t time) { return time * kFramesPerSecond / 1000; }
    static bool runNextCallDueBy(std::int64_t limit);

    static inline std::int64_t now_ = 0;
    static inline std::int64_t frame_ = 0;
    static inline bool advancing_ = false;
};

} // namespace rt
