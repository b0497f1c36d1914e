#pragma once

#include "app/interfaceelements/timemachinebox/AbstractLayout.h"
#include "runtime/core/Rect.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Listener.h"
#include "runtime/events/Subscriptions.h"

#include <memory>

namespace velmora::interfaceelements::timemachinebox {

// The playback panel: where the canvas stands on the painting's time line, from 0 (the blank
// start) to 1 (the end), and the replay of the painting at 200 ticks per second.
//
// The panel and the time machine talk in both directions without echoes:
//  1. The panel reports a progress it chose (play, pause, home, every playback frame) by raising
//     "update_machine_state"; the document container then seeks the time machine to it.
//  2. The time machine tells the panel its position after undo, redo and every filed stroke; the
//     panel only moves its knob then, and seeking from a report does not tell the panel again.
class TimeMachineBox : public rt::Sprite {
public:
    static inline const QString UPDATE_MACHINE_STATE = QStringLiteral("update_machine_state");
    // History ticks played per second, whatever the frame rate.
    static constexpr double kTicksPerSecond = 200;

    // The single panel, made on first use; it then hears the time machine's position.
    static const std::shared_ptr<TimeMachineBox>& instance();
    // For tests: forgets the panel.
    static void resetInstance();

    const AbstractLayoutPtr& layout() const { return layout_; }
    double progress() const { return current_progress_; }
    // Clamps to 0..1. While the layout is dragged this stops playback and leaves the knob alone.
    void setProgress(double value);
    bool isPlaying() const { return isPlaying2_; }
    const rt::Rect& size() const { return size_; }
    // Places the panel at the rectangle's corner and lays the strip out for its size.
    void setSize(const rt::Rect& rect);

    // Starts, pauses or rewinds playback, reporting the progress each time.
    void start();
    void pause();
    void home();
    // Idle at the end without a report, as at start: for a painting that was just cleared.
    void idleAtEnd();

protected:
    TimeMachineBox() = default;

private:
    void build();
    void onStart(rt::Event& event);
    void onPause(rt::Event& event);
    void onSeek(rt::Event& event);
    void onLayoutProgress(rt::Event& event);
    void stopPlaying();
    void onFrame();
    double frameRate() const;
    void report();

    static inline std::shared_ptr<TimeMachineBox> instance_;

    AbstractLayoutPtr layout_;
    double current_progress_ = 1;
    rt::Rect size_;
    bool isPlaying2_ = false;
    // Last: listeners go before the state their handlers touch.
    rt::Listener frame_;
    rt::Subscriptions subscriptions_;
};

using TimeMachineBoxPtr = std::shared_ptr<TimeMachineBox>;

} // namespace velmora::interfaceelements::timemachinebox
