#include "app/userinterface/dialogs/UIInputDialog.h"

#include "app/userinterface/dialogs/DialogEvent.h"
#include "runtime/core/Record.h"
#include "runtime/display/NodePath.h"
#include "runtime/text/TextField.h"

namespace velmora::userinterface::dialogs {

namespace {

rt::TextFieldPtr entryOf(const rt::DisplayObject& dialog) {
    return std::dynamic_pointer_cast<rt::TextField>(
        rt::NodePath::findDescendant(dialog, QStringLiteral("input_text")));
}

} // namespace

void UIInputDialog::build() {
    buildFrame({.width = kWidth, .height = kHeight, .controls = true});
    buildEntry(20, 84, kWidth - 40);
}

bool UIInputDialog::password() const {
    const auto entry = entryOf(*this);
    return entry && entry->displayAsPassword();
}

void UIInputDialog::setPassword(bool masked) {
    if (const auto entry = entryOf(*this))
        entry->setDisplayAsPassword(masked);
}

void UIInputDialog::okBtnClickHandler(rt::Event&) {
    answer(DialogEvent::OK_DIALOG, rt::Record{{QStringLiteral("text"), entryText().value_or(QString())}});
    close();
}

} // namespace velmora::userinterface::dialogs
