#pragma once

#include "runtime/core/Rect.h"

#include <memory>

namespace rt {

class Stage;

// The device's on-screen keyboard. Fields ask it to appear; whoever knows where it is (the platform,
// or a test) reports its rectangle with setRectangle, which updates the stage's softKeyboardRect and
// raises softKeyboardActivate / softKeyboardDeactivate when it appears or disappears.
class SoftKeyboard {
public:
    virtual ~SoftKeyboard() = default;

    // The keyboard fields talk to: the platform's unless another was installed.
    static SoftKeyboard& instance();
    // Replaces the keyboard (tests install a SimulatedSoftKeyboard); null restores the platform's.
    static void install(std::unique_ptr<SoftKeyboard> keyboard);

    // Asks for the keyboard on behalf of the stage's focused object; false when none can appear.
    virtual bool show(const std::shared_ptr<Stage>& stage) = 0;
    // Lets the keyboard go away.
    virtual void hide() = 0;

    // The covered part of the stage, empty while hidden.
    const Rect& rectangle() const { return rectangle_; }
    // Reports where the keyboard is now, in stage units; raises the events on a change of visibility.
    void setRectangle(const Rect& rect);

protected:
    void setStage(const std::shared_ptr<Stage>& stage) { stage_ = stage; }

private:
    std::weak_ptr<Stage> stage_;
    Rect rectangle_;
};

} // namespace rt
