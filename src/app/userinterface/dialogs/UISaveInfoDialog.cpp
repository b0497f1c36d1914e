/*
 * Builds a note with a tick box and an OK button, and stores the choice not to see the note again
 * when OK is pressed. The box has no listener here: its state is read by name at the press, so
 * closing by the chip leaves the setting alone.
 */
#include "app/userinterface/dialogs/UISaveInfoDialog.h"

#include "app/userinterface/checkbox/CheckBox.h"
#include "app/userinterface/dialogs/DialogButton.h"
#include "app/userinterface/dialogs/DialogEvent.h"
#include "app/utils/ConfigStorage.h"
#include "app/utils/Translator.h"
#include "art/Colors.h"
#include "art/DialogArt.h"
#include "runtime/display/NodePath.h"

namespace velmora::userinterface::dialogs {

using checkbox::CheckBox;

namespace {

constexpr double kOkWidth = 140;
constexpr double kBoxY = 200;

} // namespace

void UISaveInfoDialog::build() {
    buildFrame({.width = kWidth, .height = kHeight});
    utils::Translator& translator = utils::Translator::instance();
    auto caption = addChild(art::DialogArt::label(QStringLiteral("c"), kWidth - 48, 16, art::Colors::kInk));
    caption->setX(24);
    caption->setY(64);
    translator.subscribe(caption, QStringLiteral("dialogs.saveinfo.caption"));
    auto box = addChild(CheckBox::create());
    box->setName(QStringLiteral("info_cb"));
    box->setX(20);
    box->setY(kBoxY);
    auto dontShow = addChild(
        art::DialogArt::label(QStringLiteral("dontshow_text"), kWidth - 88, 15, art::Colors::kQuietInk));
    // The label starts at 68, right of the box, and is 360 - 88 = 272 wide, so it ends at 340,
    // leaving the same 20 units the box has on its left.
    dontShow->setX(68);
    dontShow->setY(kBoxY + 12);
    translator.subscribe(dontShow, QStringLiteral("dialogs.saveinfo.dontshow"));
    auto ok = addChild(DialogButton::create(QString(), kOkWidth, true, QStringLiteral("c_ok")));
    ok->setName(QStringLiteral("ok_cl"));
    ok->setX((kWidth - kOkWidth) / 2);
    ok->setY(kHeight - 64);
    if (const auto label = ok->captionOk())
        translator.subscribe(label, QStringLiteral("dialogs.saveinfo.ok"));
}

void UISaveInfoDialog::ready() {
    onPress(QStringLiteral("ok_cl"), [this] {
        const auto box = std::dynamic_pointer_cast<CheckBox>(
            rt::NodePath::findDescendant(*this, QStringLiteral("info_cb")));
        // An unticked or missing box writes nothing, so a stored true is not reset. The write
        // comes before the answer, so the setting is in place when listeners run.
        if (box && box->selected())
            utils::ConfigStorage::instance().write(HIDE_SAVE_INFO, true);
        dispatchEvent(DialogEvent(DialogEvent::OK_DIALOG));
        close();
    });
}

} // namespace velmora::userinterface::dialogs
