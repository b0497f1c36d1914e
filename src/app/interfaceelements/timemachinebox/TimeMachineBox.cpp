/*
 * Runs playback as one number from 0 to 1, which is clamped, stored and passed to the layout.
 * Playing hangs a frame listener on the panel that advances the number until it reaches 1. Seeks,
 * drag reports from the layout and positions from the time machine all end in the same setter, but
 * the time machine's positions are not reported back. The number must be set before a report,
 * because the report carries no data of its own.
 */
#include "app/interfaceelements/timemachinebox/TimeMachineBox.h"

#include "app/events/AdvancedEvent.h"
#include "app/history/NewTimeMachine.h"
#include "app/interfaceelements/timemachinebox/ToolMachineLayout.h"
#include "app/utils/ControlPanelButton.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace velmora::interfaceelements::timemachinebox {

using history::NewTimeMachine;
using utils::ControlPanelButton;

const std::shared_ptr<TimeMachineBox>& TimeMachineBox::instance() {
    if (!instance_) {
        instance_.reset(new TimeMachineBox());
        instance_->build();
        // The listener captures nothing and looks up instance_ on each call, so a position that
        // arrives after the panel is gone is ignored.
        NewTimeMachine::setProgressListener([](double progress) {
            if (instance_)
                instance_->setProgress(progress);
        });
    }
    return instance_;
}

void TimeMachineBox::resetInstance() {
    instance_.reset();
    NewTimeMachine::setProgressListener(nullptr);
}

void TimeMachineBox::build() {
    setName(QStringLiteral("time_machine_box"));
    layout_ = addChild(ToolMachineLayout::create());
    layout_->setName(QStringLiteral("layout_cl"));
    subscriptions_.on(*layout_, AbstractLayout::LAYOUT_SET_PROGRESS, this, &TimeMachineBox::onLayoutProgress);
    // No size is known yet, so the layout ignores this and only the number is stored; setSize
    // places the knob.
    setProgress(1);
    subscriptions_.on(*this, ControlPanelButton::START_PLAYBACK, this, &TimeMachineBox::onStart);
    subscriptions_.on(*this, ControlPanelButton::PAUSE_PLAYBACK, this, &TimeMachineBox::onPause);
    subscriptions_.on(*this, ControlPanelButton::SEEK_PLAYBACK, this, &TimeMachineBox::onSeek);
}

void TimeMachineBox::onStart(rt::Event&) {
    start();
}

void TimeMachineBox::onPause(rt::Event&) {
    pause();
}

void TimeMachineBox::setProgress(double value) {
    value = std::clamp(value, 0.0, 1.0);
    if (layout_->isDragging()) {
        // The finger already placed the knob, so only the number follows it, and a playback frame
        // cannot pull against the drag.
        stopPlaying();
        current_progress_ = value;
        return;
    }
    current_progress_ = value;
    layout_->setProgress(value);
}

void TimeMachineBox::setSize(const rt::Rect& rect) {
    size_ = rect;
    setX(rect.x);
    setY(rect.y);
    layout_->setSize(rect);
    // The knob's x depends on the width, so the unchanged progress has to be placed again after
    // the new size is set.
    layout_->setProgress(current_progress_);
}

void TimeMachineBox::start() {
    isPlaying2_ = true;
    layout_->start();
    // Registered only while playing, so that an idle panel costs no frame work.
    if (!frame_.active())
        frame_ = listen(rt::Event::ENTER_FRAME, [this](rt::Event&) { onFrame(); });
    report();
}

void TimeMachineBox::pause() {
    stopPlaying();
    report();
}

void TimeMachineBox::home() {
    isPlaying2_ = false;
    frame_.reset();
    layout_->home();
    setProgress(0);
    report();
}

void TimeMachineBox::idleAtEnd() {
    stopPlaying();
    setProgress(1);
}

void TimeMachineBox::stopPlaying() {
    isPlaying2_ = false;
    frame_.reset();
    layout_->pause();
}

// A seek without a position is dropped whole.
void TimeMachineBox::onSeek(rt::Event& event) {
    const auto* request = event.as<events::AdvancedEvent>();
    const auto record = request ? request->data().record() : nullptr;
    if (!record || !record->has(QStringLiteral("position")))
        return;
    setProgress(record->get(QStringLiteral("position")).toNumber());
    stopPlaying();
    report();
}

// A drag's release leaves the canvas where the knob stands, and painting goes on from there.
void TimeMachineBox::onLayoutProgress(rt::Event& event) {
    setProgress(layout_->getProgress());
    const auto* request = event.as<events::AdvancedEvent>();
    if (!request || !request->data().toBool())
        return;
    report();
    if (!layout_->isDragging())
        NewTimeMachine::settle();
}

// Without a history nothing moves; reaching the end pauses on the next frame.
void TimeMachineBox::onFrame() {
    if (!isPlaying2_)
        return;
    // setProgress clamps the last step to 1 and that frame is still reported; the pause comes here
    // a frame later, also when play is pressed at the end.
    if (current_progress_ >= 1) {
        pause();
        return;
    }
    const auto& bounds = NewTimeMachine::globalBounds();
    const double span = bounds ? bounds->finish - bounds->start : 0;
    if (span <= 0)
        return;
    // A span of 1000 ticks at 50 frames per second gives 200 / (50 * 1000) = 0.004 a frame, so the
    // whole replay takes 250 frames or 5 seconds.
    setProgress(current_progress_ + kTicksPerSecond / (frameRate() * span));
    report();
}

double TimeMachineBox::frameRate() const {
    const rt::Stage* stage = this->stage();
    return stage && stage->frameRate() > 0 ? stage->frameRate() : rt::Clock::kFramesPerSecond;
}

void TimeMachineBox::report() {
    dispatchEvent(events::AdvancedEvent(UPDATE_MACHINE_STATE, {}, true));
}

} // namespace velmora::interfaceelements::timemachinebox
