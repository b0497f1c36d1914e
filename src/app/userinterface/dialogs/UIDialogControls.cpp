/*
 * Builds two buttons with translated captions, sets the shown ones in a row and turns their
 * presses into dialog events. The table in build() fills both button slots, and layout() uses them
 * without a null test, so create() runs build() before handing the pair out. Building places
 * nothing: the buttons get their positions and the pair its size when setOk() or setCancel() first
 * runs layout().
 */
#include "app/userinterface/dialogs/UIDialogControls.h"

#include "app/userinterface/dialogs/DialogEvent.h"
#include "app/utils/Translator.h"
#include "art/DialogArt.h"
#include "runtime/display/NodePath.h"
#include "runtime/events/MouseEvent.h"

namespace velmora::userinterface::dialogs {

std::shared_ptr<UIDialogControls> UIDialogControls::create() {
    std::shared_ptr<UIDialogControls> controls(new UIDialogControls());
    controls->build();
    return controls;
}

void UIDialogControls::build() {
    setName(QStringLiteral("controls_cl"));
    struct Button {
        rt::DisplayObjectPtr UIDialogControls::*slot;
        const char* name;
        const char* captionKey;
        const QString& click;
        bool primary;
    };
    const Button buttons[] = {
        {&UIDialogControls::okButton_, "ok_cl", "dialogs.buttons.ok", DialogEvent::OK_BTN_CLICK, true},
        {&UIDialogControls::cancelButton_, "cancel_cl", "dialogs.buttons.cancel",
         DialogEvent::CANCEL_BTN_CLICK, false},
    };
    for (const Button& button : buttons) {
        auto& node = this->*button.slot;
        node = addChild(art::DialogArt::pill(QString(), kButtonWidth, button.primary));
        node->setName(QString::fromLatin1(button.name));
        if (const auto caption = rt::NodePath::findDescendant(*node, QStringLiteral("c")))
            utils::Translator::instance().subscribe(caption, QString::fromLatin1(button.captionKey));
        // The handler outlives this local table, so it captures its own copy of the event type.
        const QString type = button.click;
        subscriptions_.on(*node, rt::MouseEvent::CLICK,
                          [this, type](rt::Event&) { dispatchEvent(DialogEvent(type)); });
    }
}

// The layout runs even when the flag keeps its value, so writing the current value still places
// the buttons.
void UIDialogControls::setOk(bool shown) {
    ok_ = shown;
    layout();
}

void UIDialogControls::setCancel(bool shown) {
    cancel_ = shown;
    layout();
}

void UIDialogControls::layout() {
    double x = 0;
    size_ = 0;
    for (const auto& [button, shown] : {std::pair{okButton_, ok_}, std::pair{cancelButton_, cancel_}}) {
        button->setVisible(shown);
        if (!shown)
            continue;
        // The gap goes only after an earlier shown button. With both shown at 120 wide, OK stands
        // at 0, cancel at 130 and the size is 250; cancel alone stands at 0 with size 120.
        if (size_ > 0)
            x += kGap;
        button->setX(x);
        x += button->width();
        size_ = x;
    }
    dispatchEvent(DialogEvent(DialogEvent::CONTROLS_UPDATE_LAYOUT));
}

} // namespace velmora::userinterface::dialogs
