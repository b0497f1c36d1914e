/*
 * Moves a clip frame by frame: show and hide only set a target, and a hook on the frame loop does
 * the stepping, one frame a call, for as long as stepWouldChange reports work.
 */
#include "app/utils/ActiveClip.h"

#include "runtime/time/FrameLoop.h"

namespace velmora::utils {

std::shared_ptr<ActiveClip> ActiveClip::create() {
    return std::shared_ptr<ActiveClip>(new ActiveClip());
}

// The hook lives in the clip, so the captured pointer never outlives it.
ActiveClip::ActiveClip()
    : stepping_(rt::FrameLoop::add(
          rt::FramePhase::Clips, [this] { stepTowardsTarget(); }, [this] { return stepWouldChange(); })) {
    stop();
}

void ActiveClip::show() {
    targetFrame_ = totalFrames();
    active_ = true;
}

void ActiveClip::hide() {
    targetFrame_ = 1;
    active_ = false;
}

void ActiveClip::destroy() {
    stop();
    stepping_.reset();
}

// The last term catches a change of inRest without movement, such as a target set to the current
// frame in mid-transition. On a clip of 5 frames, show at frame 1 takes four steps, and the fourth
// sets inRest again.
bool ActiveClip::stepWouldChange() const {
    const bool forward = currentFrame() < targetFrame_ && currentFrame() < totalFrames();
    const bool back = currentFrame() > targetFrame_ && currentFrame() > 1;
    return forward || back || inRest_ != (currentFrame() == targetFrame_);
}

void ActiveClip::stepTowardsTarget() {
    if (currentFrame() < targetFrame_)
        nextFrame();
    else if (currentFrame() > targetFrame_)
        prevFrame();
    inRest_ = currentFrame() == targetFrame_;
}

} // namespace velmora::utils
