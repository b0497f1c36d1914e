/*
 * Builds a card with a title and two tiles, and turns a press on a tile into a bubbling request
 * for the owner's side to carry out. The panel starts hidden, and its openness is driven from
 * outside through setOpenness(). It keeps a plain reference to the owner and reads its size at
 * each resize, so the owner has to outlive it.
 */
#include "app/userinterface/SharePanel.h"

#include "app/IVelmora.h"
#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "app/userinterface/dialogs/DialogButton.h"
#include "app/utils/Translator.h"
#include "art/Colors.h"
#include "art/DialogArt.h"
#include "runtime/core/Record.h"
#include "runtime/events/MouseEvent.h"

#include <cmath>
#include <memory>

namespace velmora::userinterface {

using art::DialogArt;

namespace {

// Both tiles stand at this height, below the title.
constexpr double kTileY = 64;

} // namespace

std::shared_ptr<SharePanel> SharePanel::create(IVelmora& owner) {
    std::shared_ptr<SharePanel> panel(new SharePanel(owner));
    panel->build();
    return panel;
}

void SharePanel::build() {
    setName(QStringLiteral("share_panel"));
    addChild(DialogArt::card(kWidth, kHeight));
    auto title = addChild(DialogArt::label(QStringLiteral("share_text"), kWidth - 2 * DialogArt::kPad,
                                           DialogArt::kHeaderSize, art::Colors::kInk));
    title->setX(DialogArt::kPad);
    title->setY(DialogArt::kPad);
    utils::Translator::instance().subscribe(title, QStringLiteral("sharepanel.title"));
    // Three equal gaps: left of the first tile, between the two, and right of the second, which
    // therefore starts at two gaps and one tile width.
    const double gap = (kWidth - 2 * DialogArt::kTileWidth) / 3;
    addTile(QStringLiteral("btn_publish"), art::Icons::Kind::Publish, "sharepanel.publish", gap,
            events::EventNames::SHARE_MASTERPIECE);
    addTile(QStringLiteral("btn_save_file"), art::Icons::Kind::Save, "sharepanel.savefile",
            2 * gap + DialogArt::kTileWidth, events::EventNames::SAVE_VELMORA);
    resize_ = owner_.events().listen(IVelmora::STAGE_RESIZE, [this](rt::Event&) { layout(); });
    layout();
    // Hidden until share mode starts to move.
    setOpenness(0);
}

void SharePanel::addTile(const QString& name, art::Icons::Kind symbol, const char* key, double x, const QString& request) {
    auto tile = addChild(dialogs::DialogButton::createTile(symbol, QString(),
                                                           QStringLiteral("c_field")));
    tile->setName(name);
    tile->setX(x);
    tile->setY(kTileY);
    if (const auto label = tile->captionField())
        utils::Translator::instance().subscribe(label, QString::fromLatin1(key));
    // Publishing carries a record of its own, which the flow fills with the picture's id and link.
    subscriptions_.on(*tile, rt::MouseEvent::CLICK, [this, request](rt::Event&) {
        // The record is made inside the handler, so each press gets a new one and two publishings
        // never share an id or link. Saving to a file sends an empty value.
        const bool publishing = request == events::EventNames::SHARE_MASTERPIECE;
        dispatchEvent(events::AdvancedEvent(
            request, publishing ? rt::Value(std::make_shared<rt::Record>()) : rt::Value(), true));
    });
}

void SharePanel::layout() {
    // Centred on whole units: an owner 1025 wide gives floor(705 / 2) = 352.
    setX(std::floor((owner_.size().width - kWidth) / 2));
    setY(kTop);
}

void SharePanel::setOpenness(double openness) {
    setAlpha(openness);
    // Hidden at exactly 0, since a fully transparent panel has to stop taking presses too; at 0.01
    // it already takes them.
    setVisible(openness > 0);
}

} // namespace velmora::userinterface
