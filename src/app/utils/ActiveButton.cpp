/*
 * Turns pointer events into show and hide calls, which set the target frame that the clip then
 * steps towards. The enabled flag gates rolling over only, so rolling out still takes a highlight
 * down.
 */
#include "app/utils/ActiveButton.h"

#include "runtime/display/NodePath.h"
#include "runtime/events/MouseEvent.h"

namespace velmora::utils {

std::shared_ptr<ActiveButton> ActiveButton::create() {
    return std::shared_ptr<ActiveButton>(new ActiveButton());
}

ActiveButton::ActiveButton() {
    subscriptions_.on(*this, rt::MouseEvent::ROLL_OVER, this, &ActiveButton::onRollOver);
    subscriptions_.on(*this, rt::MouseEvent::ROLL_OUT, this, &ActiveButton::onRollOut);
}

void ActiveButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Enabling does not light the button by itself, even under the pointer; the next roll over
    // does.
    if (!enabled)
        hide();
}

void ActiveButton::onRollOver(rt::Event&) {
    if (enabled_)
        show();
}

void ActiveButton::onRollOut(rt::Event&) {
    hide();
}

rt::TextFieldPtr ActiveButton::caption(const QString& name) const {
    return std::dynamic_pointer_cast<rt::TextField>(rt::NodePath::findDescendant(*this, name));
}

} // namespace velmora::utils
