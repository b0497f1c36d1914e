/*
 * Keeps the token of each timeout in a map under its id, because a dropped token withdraws its
 * call. Erasing the map entry is therefore all that clearing a timeout takes.
 */
#include "runtime/time/Timeouts.h"

#include "runtime/time/Clock.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace rt {

namespace {

struct Pending {
    std::unordered_map<TimeoutId, ScheduledCall> calls;
    TimeoutId nextId = 1;
};

Pending& pending() {
    static Pending p;
    return p;
}

} // namespace

TimeoutId setTimeout(std::function<void()> callback, std::int64_t ms) {
    auto& p = pending();
    // Tokens dropped by a clock reset never fire and so never remove themselves.
    std::erase_if(p.calls, [](const auto& entry) { return !entry.second.pending(); });
    const TimeoutId id = p.nextId++;
    // A negative ms counts as 0: at time 100, -5 gives a due time of 100, not 95.
    p.calls.emplace(id, Clock::schedule(Clock::now() + std::max<std::int64_t>(ms, 0),
                                        [id, callback = std::move(callback)] {
                                            // Goes first, so the id is already spent if the
                                            // callback clears it.
                                            pending().calls.erase(id);
                                            callback();
                                        }));
    return id;
}

void clearTimeout(TimeoutId id) {
    pending().calls.erase(id);
}

} // namespace rt
