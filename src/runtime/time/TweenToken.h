#pragma once

#include <memory>

namespace rt {

struct RunningTween;

// A tween started by Tweener::addTween. Move-only; destroying it or calling cancel() ends the tween
// where it stands, without onComplete, so a tween whose callbacks capture their owner never outlives
// it. Keep it as a member of the object the callbacks touch.
class TweenToken {
public:
    TweenToken() = default;
    explicit TweenToken(std::weak_ptr<RunningTween> running) : running_(std::move(running)) {}
    ~TweenToken() { cancel(); }
    TweenToken(TweenToken&& other) noexcept = default;
    TweenToken& operator=(TweenToken&& other) noexcept;
    TweenToken(const TweenToken&) = delete;
    TweenToken& operator=(const TweenToken&) = delete;

    // Ends the tween if it still runs; the token becomes empty. Harmless inside its own callbacks.
    void cancel();
    // True while the tween runs or waits for its delay; false once it completed, was taken over,
    // removed or cancelled.
    bool active() const;

private:
    std::weak_ptr<RunningTween> running_;
};

} // namespace rt
