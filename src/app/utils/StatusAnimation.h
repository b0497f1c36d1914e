#pragma once

#include "runtime/core/Point.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Listener.h"

#include <memory>

namespace velmora::utils {

// The one full-screen notice piece, centred on the screen by the controller. It shows one state at
// a time: 1 idle and hidden, OK the success animation, RATE the thanks for a rating, RESUME the
// wait while a painting resumes, FAILED the notice that a save went wrong.
// A notice hides the piece again once it has played.
class StatusAnimation : public rt::Sprite {
public:
    static constexpr int IDLE = 1;
    static constexpr int RATE = 2;
    static constexpr int RESUME = 3;
    static constexpr int OK = 4;
    static constexpr int FAILED = 5;

    // The piece, made on first use; it lives as long as someone holds it (the controller keeps it
    // as a child).
    static std::shared_ptr<StatusAnimation> instance();

    // Shows state animation unless it is shown already, on top of everything on the stage.
    void showAnimation(int animation);
    void hideAnimation();
    // Keeps the piece's middle at centre of the stage, drawn at scale, whether it sits in the
    // controller or on top of the stage.
    void centre(rt::Point centre, double scale);
    // The state shown, -1 for none.
    int activeAnimation() const { return active_animation_; }

private:
    StatusAnimation();
    // The clip of a state, null for the idle state.
    static rt::DisplayObjectPtr face(int animation);
    void place();

    static inline std::weak_ptr<StatusAnimation> instance_;

    int active_animation_ = -1;
    rt::DisplayObjectPtr face_;
    rt::Point centre_;
    double scale_ = 1;
    rt::Listener complete_;
};

} // namespace velmora::utils
