#pragma once

#include <cstdint>

namespace rt {

class Clock;

// A callback waiting on the virtual clock. Move-only; destroying it or calling cancel() withdraws the
// call, so a callback that captures its owner never outlives it.
class ScheduledCall {
public:
    ScheduledCall() = default;
    ~ScheduledCall() { cancel(); }
    ScheduledCall(ScheduledCall&& other) noexcept;
    ScheduledCall& operator=(ScheduledCall&& other) noexcept;
    ScheduledCall(const ScheduledCall&) = delete;
    ScheduledCall& operator=(const ScheduledCall&) = delete;

    // Withdraws the call if it has not run yet; the token becomes empty. Harmless inside the callback.
    void cancel();
    // True while the call waits to run; false once it has run, was cancelled or the clock was reset.
    bool pending() const;

private:
    friend class Clock;
    ScheduledCall(std::int64_t due, std::uint64_t sequence) : due_(due), sequence_(sequence) {}

    std::int64_t due_ = 0;
    std::uint64_t sequence_ = 0; // 0: empty
};

} // namespace rt
