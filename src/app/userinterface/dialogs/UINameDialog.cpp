/*
 * Builds a name entry with a single centred OK button, whose press sends the text and closes the
 * dialog. The frame has no control pair, so ready() attaches the press itself.
 */
#include "app/userinterface/dialogs/UINameDialog.h"

#include "app/userinterface/dialogs/DialogButton.h"
#include "app/userinterface/dialogs/DialogEvent.h"
#include "app/utils/Translator.h"
#include "runtime/core/Record.h"
#include "runtime/display/NodePath.h"

namespace velmora::userinterface::dialogs {

namespace {

constexpr double kOkWidth = 140;

} // namespace

void UINameDialog::build() {
    buildFrame({.width = kWidth, .height = kHeight});
    buildEntry(20, 84, kWidth - 40);
    auto ok = addChild(DialogButton::create(QString(), kOkWidth, true));
    ok->setName(QStringLiteral("ok_cl"));
    // Centres the button: (340 - 140) / 2 puts it at 100.
    ok->setX((kWidth - kOkWidth) / 2);
    ok->setY(kHeight - 64);
    if (const auto caption = rt::NodePath::findDescendant(*ok, QStringLiteral("c")))
        utils::Translator::instance().subscribe(caption, QStringLiteral("dialogs.buttons.ok"));
}

void UINameDialog::ready() {
    onPress(QStringLiteral("ok_cl"), [this] {
        // An entry left blank still has a text, so it answers an empty string and not the default.
        answer(DialogEvent::OK_DIALOG,
               rt::Record{{QStringLiteral("text"), entryText().value_or(DEFAULT_NAME)}});
        close();
    });
}

} // namespace velmora::userinterface::dialogs
