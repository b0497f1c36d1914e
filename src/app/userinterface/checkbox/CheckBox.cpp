/*
 * Toggles on a press and picks the frame to play to from the tick and the highlight together.
 */
#include "app/userinterface/checkbox/CheckBox.h"

#include "art/CheckBoxArt.h"
#include "runtime/events/MouseEvent.h"

namespace velmora::userinterface::checkbox {

std::shared_ptr<CheckBox> CheckBox::create() {
    std::shared_ptr<CheckBox> box(new CheckBox());
    art::CheckBoxArt::addFrames(*box);
    return box;
}

CheckBox::CheckBox() {
    setButtonMode(true);
    subscriptions_.on(*this, rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { setSelected(!selected_); });
}

void CheckBox::setSelected(bool selected) {
    // The tick changes first, as show() and hide() read it: ticking a highlighted box moves the
    // target from 10 to 25.
    selected_ = selected;
    if (active())
        show();
    else
        hide();
}

void CheckBox::show() {
    setTargetFrame(restFrames().highlighted);
    setActive(true);
}

void CheckBox::hide() {
    setTargetFrame(restFrames().plain);
    setActive(false);
}

} // namespace velmora::userinterface::checkbox
