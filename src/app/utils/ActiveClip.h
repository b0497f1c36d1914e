#pragma once

#include "runtime/display/Clip.h"
#include "runtime/time/FrameHook.h"

namespace velmora::utils {

// Frame-by-frame art that never plays by itself: on every display frame it steps one frame towards
// its target frame, forward or back, so a highlight or a change of state plays as a short
// transition in either direction and reverses from wherever it stands.
class ActiveClip : public rt::Clip {
public:
    // An empty clip on target frame 1; the caller adds its frames.
    static std::shared_ptr<ActiveClip> create();

    // Targets the last frame and marks the clip active.
    virtual void show();
    // Targets frame 1 and clears the mark.
    virtual void hide();
    // Halts the clip where it stands and stops stepping for good.
    void destroy();

    bool active() const { return active_; }
    // Whether the clip stood on its target frame at the last step.
    bool inRest() const { return inRest_; }
    double targetFrame() const { return targetFrame_; }

protected:
    ActiveClip();

    void setTargetFrame(double frame) { targetFrame_ = frame; }
    void setActive(bool active) { active_ = active; }

private:
    void stepTowardsTarget();
    // Whether the next step would move the clip or change inRest: otherwise it needs no frames.
    bool stepWouldChange() const;

    bool active_ = false;
    bool inRest_ = true;
    double targetFrame_ = 1;
    rt::FrameHook stepping_;
};

using ActiveClipPtr = std::shared_ptr<ActiveClip>;

} // namespace velmora::utils
