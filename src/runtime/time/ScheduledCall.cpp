/*
 * Names a waiting call by its due time and sequence number, the pair the Clock needs to find or
 * withdraw it. Moving sets the source's sequence to 0, so the emptied token cannot withdraw the
 * call.
 */
#include "runtime/time/ScheduledCall.h"

#include "runtime/time/Clock.h"

#include <utility>

namespace rt {

ScheduledCall::ScheduledCall(ScheduledCall&& other) noexcept
    : due_(other.due_), sequence_(std::exchange(other.sequence_, 0)) {}

ScheduledCall& ScheduledCall::operator=(ScheduledCall&& other) noexcept {
    if (this != &other) {
        cancel();
        due_ = other.due_;
        sequence_ = std::exchange(other.sequence_, 0);
    }
    return *this;
}

void ScheduledCall::cancel() {
    if (sequence_ != 0)
        Clock::withdraw(due_, std::exchange(sequence_, 0));
}

bool ScheduledCall::pending() const {
    return sequence_ != 0 && Clock::isWaiting(due_, sequence_);
}

} // namespace rt
