/*
 * Lays out two picture source tiles under a caption and answers with the source of the tile
 * pressed. build() names the tiles and ready() attaches their presses by the same names, so a name
 * changed in one must change in the other.
 */
#include "app/userinterface/dialogs/UIImageSelectDialog.h"

#include "app/userinterface/dialogs/DialogButton.h"
#include "app/userinterface/dialogs/DialogEvent.h"
#include "app/userinterface/dialogs/WebcamButton.h"
#include "app/utils/Translator.h"
#include "art/Colors.h"
#include "art/DialogArt.h"
#include "runtime/core/Record.h"
#include "runtime/display/NodePath.h"

namespace velmora::userinterface::dialogs {

using art::DialogArt;

namespace {

constexpr double kCaptionSize = 19;
constexpr double kTilesY = 92;
constexpr double kTileGap = 20;

} // namespace

void UIImageSelectDialog::build() {
    buildFrame({.width = kWidth, .height = kHeight, .header = false});
    utils::Translator& translator = utils::Translator::instance();
    // The caption stands where a header would, clear of the close chip on both sides.
    const double margin = DialogArt::kClose + DialogArt::kPad / 2;
    auto caption =
        addChild(DialogArt::label(QStringLiteral("c"), kWidth - 2 * margin, kCaptionSize, art::Colors::kInk));
    caption->setX(margin);
    caption->setY(DialogArt::kPad + 4);
    translator.subscribe(caption, QStringLiteral("dialogs.imageselect.caption"));
    // Splits the width left over by two tiles and their gap into equal side margins, so the pair
    // stays centred if the tile width changes.
    const double left = (kWidth - 2 * DialogArt::kTileWidth - kTileGap) / 2;
    auto webcam = addChild(WebcamButton::create());
    webcam->setName(QStringLiteral("webcam_cl"));
    webcam->setX(left);
    webcam->setY(kTilesY);
    // Starts with an empty caption that the translator fills below; the camera tile above
    // subscribes its own caption in create().
    auto file = addChild(DialogButton::createTile(art::Icons::Kind::Picture, QString()));
    file->setName(QStringLiteral("file_cl"));
    file->setX(left + DialogArt::kTileWidth + kTileGap);
    file->setY(kTilesY);
    if (const auto label = rt::NodePath::findDescendant(*file, QStringLiteral("c")))
        translator.subscribe(label, QStringLiteral("dialogs.imageselect.file"));
}

void UIImageSelectDialog::ready() {
    for (const auto& [name, source] : {std::pair{"webcam_cl", &WEBCAM}, std::pair{"file_cl", &FILE}}) {
        // Copied so that each handler holds its own source after the loop has ended.
        const QString chosen = *source;
        onPress(QString::fromLatin1(name), [this, chosen] {
            // The answer goes out before close(), which makes the manager drop the dialog.
            answer(DialogEvent::OK_DIALOG, rt::Record{{QStringLiteral("source"), chosen}});
            close();
        });
    }
}

} // namespace velmora::userinterface::dialogs
