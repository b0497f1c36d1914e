/*
 * Builds a question with a text entry and an OK/cancel pair, and sends the entry's text with the
 * OK answer.
 */
#include "app/userinterface/dialogs/UIInputDialog.h"

#include "app/userinterface/dialogs/DialogEvent.h"
#include "runtime/core/Record.h"

namespace velmora::userinterface::dialogs {

void UIInputDialog::build() {
    buildFrame({.width = kWidth, .height = kHeight, .controls = true});
    buildEntry(20, 84, kWidth - 40);
}

bool UIInputDialog::password() const {
    const auto field = entry();
    return field && field->displayAsPassword();
}

void UIInputDialog::setPassword(bool masked) {
    if (const auto field = entry())
        field->setDisplayAsPassword(masked);
}

// Replaces the base handler without calling it, so the answer and the close both have to happen
// here.
void UIInputDialog::okBtnClickHandler(rt::Event&) {
    answer(DialogEvent::OK_DIALOG, rt::Record{{QStringLiteral("text"), entryText().value_or(QString())}});
    close();
}

} // namespace velmora::userinterface::dialogs
