#include "runtime/time/Clock.h"

#include "runtime/time/FrameLoop.h"

#include <QtGlobal>
#include <algorithm>
#include <map>
#include <utility>

namespace rt {

namespace {

using Key = std::pair<std::int64_t, std::uint64_t>; // due time, scheduling order

struct Queue {
    std::map<Key, std::function<void()>> calls;
    std::uint64_t nextSequence = 1; // never restarts, so a stale token cannot hit a newer call
    QDateTime base = QDateTime::currentDateTime();
};

// Never destroyed: tokens held by class-wide objects may still cancel during exit.
Queue& queue() {
    static Queue* q = new Queue;
    return *q;
}

// Clears the flag however the move ends, so a throwing callback does not wedge the clock.
class AdvanceGuard {
public:
    explicit AdvanceGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~AdvanceGuard() { flag_ = false; }
    AdvanceGuard(const AdvanceGuard&) = delete;
    AdvanceGuard& operator=(const AdvanceGuard&) = delete;

private:
    bool& flag_;
};

} // namespace

QDateTime Clock::wallClock() {
    return queue().base.addMSecs(now_);
}

std::int64_t Clock::frameTime(std::int64_t frame) {
    return (frame * 1000 + kFramesPerSecond - 1) / kFramesPerSecond;
}

std::int64_t Clock::nextDueTime() {
    return std::min(frameTime(frame_ + 1), nextCallTime().value_or(INT64_MAX));
}

std::optional<std::int64_t> Clock::nextCallTime() {
    const auto& calls = queue().calls;
    if (calls.empty())
        return std::nullopt;
    return std::max(now_, calls.begin()->first.first);
}

bool Clock::runNextCallDueBy(std::int64_t limit) {
    auto& calls = queue().calls;
    if (calls.empty() || calls.begin()->first.first > limit)
        return false;
    auto node = calls.extract(calls.begin());
    now_ = std::max(now_, node.key().first);
    // The callback lives in this frame while it runs, so it may cancel or destroy its own token.
    node.mapped()();
    return true;
}

void Clock::advanceTo(std::int64_t time, std::int64_t maxFrames) {
    Q_ASSERT_X(!advancing_, "Clock::advanceTo", "time moved from inside a callback");
    if (advancing_ || time < now_)
        return;
    AdvanceGuard guard(advancing_);
    frame_ = std::max(frame_, lastFrameBy(time) - std::max<std::int64_t>(maxFrames, 0));
    for (;;) {
        const std::int64_t nextFrame = frameTime(frame_ + 1);
        if (runNextCallDueBy(std::min(time, nextFrame)))
            continue;
        if (nextFrame > time)
            break;
        now_ = nextFrame;
        ++frame_;
        FrameLoop::runFrame();
    }
    now_ = time;
}

ScheduledCall Clock::schedule(std::int64_t dueMs, std::function<void()> callback) {
    Q_ASSERT(callback);
    auto& q = queue();
    const Key key{std::max(dueMs, now_), q.nextSequence++};
    q.calls.emplace(key, std::move(callback));
    return ScheduledCall(key.first, key.second);
}

void Clock::reset() {
    auto& q = queue();
    // Moved out first: destroying a callback may destroy tokens that reach back into the queue.
    auto dropped = std::exchange(q.calls, {});
    dropped.clear();
    q.base = QDateTime::currentDateTime();
    now_ = 0;
    frame_ = 0;
}

void Clock::withdraw(std::int64_t due, std::uint64_t sequence) {
    auto& calls = queue().calls;
    auto it = calls.find({due, sequence});
    if (it == calls.end())
        return;
    // Same care as reset(): the callback's destruction may cancel other tokens.
    auto callback = std::move(it->second);
    calls.erase(it);
}

bool Clock::isWaiting(std::int64_t due, std::uint64_t sequence) {
    return queue().calls.contains({due, sequence});
}

} // namespace rt
