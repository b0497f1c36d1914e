/*
 * Asks a yes/no question above a picture thumbnail. build() makes the empty thumbnail box and the
 * two answer buttons, ready() attaches the presses, and setData() fills the box. Since setData()
 * uses the box without a null test, build() must have run first, as it has once create() returns.
 */
#include "app/userinterface/dialogs/UISendNotificationDialog.h"

#include "app/userinterface/dialogs/DialogButton.h"
#include "app/userinterface/dialogs/DialogEvent.h"
#include "app/utils/Translator.h"
#include "art/DialogArt.h"
#include "runtime/core/Record.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/NodePath.h"

#include <algorithm>
#include <cmath>

namespace velmora::userinterface::dialogs {

using art::DialogArt;

namespace {

constexpr double kButtonWidth = 110;
constexpr double kButtonGap = 10;

// The answer buttons side by side at the card's foot, OK first as in every OK/cancel pair.
struct Answer {
    const char* name;
    const char* captionKey;
    bool primary;
};

constexpr Answer kAnswers[] = {
    {"ok_cl", "dialogs.buttons.ok", true},
    {"no_cl", "dialogs.buttons.no", false},
};

} // namespace

void UISendNotificationDialog::build() {
    // There is no close chip, so the two buttons are the dialog's own ways out.
    buildFrame({.width = kWidth, .height = kHeight, .close = false});
    addChild(DialogArt::mount(kBoxX, kBoxY, kBoxWidth, kBoxHeight));
    // A separate sprite above the mount, so that clearing the old thumbnail leaves the mount in
    // place.
    box_ = addChild(rt::Sprite::create());
    box_->setName(QStringLiteral("thumb_cl"));
    box_->setX(kBoxX);
    box_->setY(kBoxY);
    // Centres the pair: (273 - 220 - 10) / 2 puts OK at 21.5 and the second button at 141.5.
    double x = (kWidth - 2 * kButtonWidth - kButtonGap) / 2;
    for (const Answer& answer : kAnswers) {
        auto button = addChild(DialogButton::create(QString(), kButtonWidth, answer.primary));
        button->setName(QString::fromLatin1(answer.name));
        button->setX(x);
        button->setY(kHeight - DialogArt::kButtonHeight - DialogArt::kPad);
        if (const auto caption = rt::NodePath::findDescendant(*button, QStringLiteral("c")))
            utils::Translator::instance().subscribe(caption, QString::fromLatin1(answer.captionKey));
        x += kButtonWidth + kButtonGap;
    }
}

void UISendNotificationDialog::ready() {
    onPress(QStringLiteral("ok_cl"), [this] {
        answer(DialogEvent::OK_DIALOG);
        close();
    });
    onPress(QStringLiteral("no_cl"), [this] { close(); });
}

void UISendNotificationDialog::setData(rt::Value data) {
    UIDialog::setData(std::move(data));
    // Cleared before the picture is looked up, so data without one also removes the earlier
    // thumbnail.
    box_->removeChildren();
    const auto record = this->data().record();
    const auto picture = record ? record->get(QStringLiteral("bitmap")).as<rt::Raster>() : nullptr;
    if (!picture)
        return;
    // The larger ratio makes both sides fit, and the 1.0 keeps small pictures at their own size. A
    // 322 by 95 picture gives 2, so it is shown 161 by 47.5, at x 0 and y 23 after rounding down.
    const double scale = std::max({picture->width() / kBoxWidth, picture->height() / kBoxHeight, 1.0});
    auto thumbnail = box_->addChild(rt::Bitmap::create(picture, true));
    thumbnail->setScaleX(1 / scale);
    thumbnail->setScaleY(1 / scale);
    thumbnail->setX(std::floor((kBoxWidth - picture->width() / scale) / 2));
    thumbnail->setY(std::floor((kBoxHeight - picture->height() / scale) / 2));
}

} // namespace velmora::userinterface::dialogs
