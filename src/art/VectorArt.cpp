/*
 * Assembles the parts of a placed picture as sprites, naming those their owner may need to look
 * up. The two sources lay their content over a card; cards start at their top-left corner, while
 * chips and captions are centred on the origin, so the owner has to place them separately. The
 * handles and the delete chip paint an invisible touch circle first and the visible mark over it.
 */
#include "art/VectorArt.h"

#include "art/Chips.h"
#include "art/Colors.h"
#include "art/DialogArt.h"
#include "art/Icons.h"

#include <cmath>
#include <numbers>

namespace art {

namespace {

// A side of 100 keeps stretching simple: a frame 250 wide needs a scale of 2.5.
constexpr double kCard = 100;
constexpr double kSymbol = 40;
constexpr double kLabelSize = 15;
constexpr double kShutter = 56;
constexpr double kCorner = 14;
constexpr double kDisc = 18;
constexpr double kDelete = 30;

// The touch area, painted fully transparent, so that a finger need not hit the small mark itself.
void touchArea(rt::Graphics& g, double x = 0, double y = 0) {
    g.beginFill(Colors::kWhite, 0);
    g.drawCircle(x, y, VectorArt::kTouch / 2);
    g.endFill();
}

rt::SpritePtr card(unsigned fill, double alpha) {
    auto bg = rt::Sprite::create();
    bg->setName(QStringLiteral("bg_cl"));
    bg->graphics().beginFill(fill, alpha);
    bg->graphics().drawRect(0, 0, kCard, kCard);
    bg->graphics().endFill();
    return bg;
}

rt::TextFieldPtr caption(unsigned color) {
    auto label = DialogArt::label(QStringLiteral("c"), VectorArt::kLabelWidth, kLabelSize, color);
    label->setX(-VectorArt::kLabelWidth / 2);
    // The box starts at y = 34, just below the file chip's radius of 32 and the shutter's 28.
    label->setY(kSymbol / 2 + 14);
    return label;
}

} // namespace

rt::SpritePtr VectorArt::placeholder() {
    return card(Colors::kPaperShade, 0.45);
}

rt::SpritePtr VectorArt::fileSource() {
    auto source = rt::Sprite::create();
    source->addChild(card(Colors::kPaper, 0.92));
    // A sibling of the card, so stretching the card leaves the symbol and its label undistorted.
    auto click = source->addChild(rt::Sprite::create());
    click->setName(QStringLiteral("click_cl"));
    Chips::round(click->graphics(), Icons::Kind::Picture, 0, 0, kSymbol + 24, kSymbol);
    click->addChild(caption(Colors::kInk));
    return source;
}

rt::SpritePtr VectorArt::webcamSource() {
    auto source = rt::Sprite::create();
    source->addChild(card(Colors::kInk, 0.9));
    auto video = source->addChild(rt::Bitmap::create());
    video->setName(QStringLiteral("video_cl"));
    auto shutter = source->addChild(rt::Sprite::create());
    shutter->setName(QStringLiteral("photo_cl"));
    Chips::round(shutter->graphics(), Icons::Kind::Camera, 0, 0, kShutter, kSymbol * 0.7);
    // Hangs on the source rather than the shutter, so it can still be shown while the shutter is
    // hidden.
    source->addChild(caption(Colors::kWhite));
    return source;
}

rt::SpritePtr VectorArt::cornerHandle() {
    auto handle = rt::Sprite::create();
    rt::Graphics& g = handle->graphics();
    touchArea(g);
    g.beginFill(Colors::kWhite);
    g.lineStyle(2, Colors::kInk);
    g.drawRect(-kCorner / 2, -kCorner / 2, kCorner, kCorner);
    g.lineStyle();
    g.endFill();
    return handle;
}

rt::SpritePtr VectorArt::rotationHandle(double awayX, double awayY) {
    auto handle = rt::Sprite::create();
    rt::Graphics& g = handle->graphics();
    // The visible disc has a radius of 9 and the touch circle 22, so the circle covers the whole
    // disc for offsets up to 13 units.
    touchArea(g, awayX, awayY);
    g.beginFill(Colors::kTeal);
    g.lineStyle(1.5, Colors::kWhite);
    g.drawCircle(0, 0, kDisc / 2);
    g.endFill();
    // A three-quarter arc with its arrow head: "turn".
    const double r = kDisc / 2 - 4;
    g.lineStyle(1.5, Colors::kWhite);
    constexpr int kSteps = 12;
    for (int i = 0; i <= kSteps; ++i) {
        // Twelve steps of 22.5 degrees run from the top, (0, -5), clockwise to the left, (-5, 0),
        // with y pointing down.
        const double angle = -std::numbers::pi / 2 + 1.5 * std::numbers::pi * i / kSteps;
        const double x = r * std::cos(angle), y = r * std::sin(angle);
        if (i == 0)
            g.moveTo(x, y);
        else
            g.lineTo(x, y);
    }
    g.moveTo(-r - 2.5, -1.5);
    g.lineTo(-r, 1);
    g.lineTo(-r + 2.5, -1.5);
    g.lineStyle();
    return handle;
}

rt::SpritePtr VectorArt::deleteButton() {
    auto button = rt::Sprite::create();
    rt::Graphics& g = button->graphics();
    const double r = kDelete / 2;
    // Centred on the disc, not the origin: it spans x from -7 to 37, reaching 7 units past the
    // disc on either side.
    touchArea(g, r);
    g.beginFill(Colors::kCoral);
    g.lineStyle(1.5, Colors::kWhite);
    g.drawCircle(r, 0, r);
    g.endFill();
    const double arm = r * 0.42;
    g.lineStyle(2.5, Colors::kWhite, 1, rt::CapsStyle::Round);
    g.moveTo(r - arm, -arm);
    g.lineTo(r + arm, arm);
    g.moveTo(r + arm, -arm);
    g.lineTo(r - arm, arm);
    g.lineStyle();
    button->setButtonMode(true);
    return button;
}

} // namespace art
