#pragma once

#include "app/animationpackage/IAnimation.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/events/Listener.h"
#include "runtime/time/ScheduledCall.h"

namespace velmora::animationpackage {

// The run every animation shares:
//  1. start(options) keeps the options, sends "animation_start", steps the subclass on every
//     display frame and schedules a safety stop 5000 ms later, so a goal that someone else keeps
//     out of reach still ends the run.
//  2. Each frame the subclass moves its property a little towards the goal and calls stop() once
//     nothing changed any more.
//  3. stop() sends "animation_stop" and destroys; destroy() ends everything silently.
// The target is held weakly: a target gone during the run leaves nothing to change, so the run
// stops at the next frame.
class AbstractAnimation : public IAnimation, public std::enable_shared_from_this<AbstractAnimation> {
public:
    static constexpr std::int64_t kSafetyStopMs = 5000;

    void start(std::optional<rt::Record> options = std::nullopt) override;
    void stop() override;
    void destroy() override;
    bool isAlive() const override { return alive_; }
    bool isStarted() const { return started_; }

    // The animated node, or null when there is none (any more).
    rt::DisplayObjectPtr target() const { return target_.lock(); }
    const rt::Record& options() const { return options_; }

protected:
    explicit AbstractAnimation(rt::DisplayObjectPtr target) : target_(target) {}

    // One frame's move towards the goal.
    virtual void step() = 0;

private:
    std::weak_ptr<rt::DisplayObject> target_;
    rt::Record options_;
    bool alive_ = true;
    bool started_ = false;
    rt::ScheduledCall safetyStop_;
    rt::Listener frame_;
};

} // namespace velmora::animationpackage
