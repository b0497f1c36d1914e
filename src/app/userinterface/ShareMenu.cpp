/*
 * Turns a click on the button into a bubbling "toggle_share" request. The listener is set in the
 * constructor and the picture is added in create(), so callers need no listener of their own here.
 */
#include "app/userinterface/ShareMenu.h"

#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "runtime/events/MouseEvent.h"

namespace velmora::userinterface {

std::shared_ptr<ShareMenu> ShareMenu::create(rt::DisplayObjectPtr art) {
    std::shared_ptr<ShareMenu> button(new ShareMenu());
    button->addFrame({std::move(art)});
    return button;
}

ShareMenu::ShareMenu() {
    setButtonMode(true);
    subscriptions_.on(*this, rt::MouseEvent::CLICK, [this](rt::Event&) {
        dispatchEvent(events::AdvancedEvent(events::EventNames::TOGGLE_SHARE, {}, true));
    });
}

} // namespace velmora::userinterface
