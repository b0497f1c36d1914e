/*
 * Reaches its tween through a weak pointer, so the token never keeps it alive. Once the tween is
 * gone, cancel() only empties the token and active() answers false.
 */
#include "runtime/time/TweenToken.h"

#include "runtime/time/Tweener.h"

namespace rt {

TweenToken& TweenToken::operator=(TweenToken&& other) noexcept {
    if (this != &other) {
        cancel();
        running_ = std::move(other.running_);
    }
    return *this;
}

void TweenToken::cancel() {
    if (auto running = running_.lock())
        Tweener::cancel(*running);
    running_.reset();
}

bool TweenToken::active() const {
    const auto running = running_.lock();
    return running && Tweener::isRunning(*running);
}

} // namespace rt
