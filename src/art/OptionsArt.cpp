/*
 * Draws the parts of the options panel: a woven background tile computed pixel by pixel, and
 * buttons built as sprites. The buttons draw their art at an offset inside the sprite and leave
 * the sprite itself unplaced, so the caller decides where each origin goes.
 */
#include "art/OptionsArt.h"

#include "art/Chips.h"
#include "art/Colors.h"

#include <QColor>

namespace art {

namespace {

// A multiple of 4, the period of the threads, so the weave runs on unbroken from one tile to the
// next.
constexpr int kLinenSide = 32;
constexpr double kTileSide = 58;
constexpr double kChip = 48;
constexpr double kCaptionSize = 14;

// Threads across and along, a little darker where they cross, as woven cloth shows.
int linenShade(int x, int y) {
    // The shades add up: pixel (13, 4) lies on both threads and on a fleck, since 13 * 7 + 4 * 13
    // = 143 divides by 11, and gets 7 + 5 + 4 = 16, the largest value.
    int shade = 0;
    if (y % 4 == 0)
        shade += 7;
    if (x % 4 == 1)
        shade += 5;
    if ((x * 7 + y * 13) % 11 == 0)
        shade += 4;
    return shade;
}

} // namespace

std::shared_ptr<rt::Raster> OptionsArt::linenTile() {
    auto tile = std::make_shared<rt::Raster>(kLinenSide, kLinenSide, false);
    const QColor paper = QColor::fromRgb(Colors::kPaper);
    for (int y = 0; y < kLinenSide; ++y)
        for (int x = 0; x < kLinenSide; ++x) {
            // Blue drops by half as much again, which warms the shadows: a shade of 16 takes 16
            // from red and green and 24 from blue. The paper colour's channels must be at least
            // that high, or a negative result would spill into the other channels.
            const int s = linenShade(x, y);
            tile->setPixel(x, y,
                           (unsigned(paper.red() - s) << 16) | (unsigned(paper.green() - s) << 8) |
                               unsigned(paper.blue() - s - s / 2));
        }
    return tile;
}

rt::SpritePtr OptionsArt::tileButton(Icons::Kind symbol, const QString& captionName, double top) {
    auto button = rt::Sprite::create();
    rt::Graphics& g = button->graphics();
    // Subtracting top cancels the button's own position: placed at y = top in the panel, its tile
    // spans 7 to 65, with its middle on kRowMiddle.
    const double y = kRowMiddle - kTileSide / 2 - top;
    Chips::square(g, -kTileSide / 2, y, kTileSide, 18);
    Icons::draw(g, symbol, 0, y + kTileSide / 2, 30, Colors::kInk);
    auto caption = button->addChild(rt::TextField::create());
    // The field is left empty; its text is set later by whoever finds it under this name.
    caption->setName(captionName);
    caption->setSelectable(false);
    caption->setMouseEnabled(false);
    rt::TextFormat format;
    format.font = QStringLiteral("Liberation Sans");
    format.size = kCaptionSize;
    format.color = Colors::kInk;
    caption->setDefaultTextFormat(format);
    // A centred caption keeps the middle of its first box, 100 units wide, as its text changes.
    caption->setX(-50);
    caption->setAutoSize(rt::TextFieldAutoSize::Center);
    caption->setY(y + kTileSide + 5);
    button->setButtonMode(true);
    return button;
}

rt::SpritePtr OptionsArt::languageChip(const QString& code, double dx, double dy) {
    auto chip = rt::Sprite::create();
    rt::Graphics& g = chip->graphics();
    g.beginFill(Colors::kWhite);
    g.lineStyle(1, Colors::kPaperShade);
    g.drawCircle(dx, dy, kChip / 2);
    g.lineStyle();
    g.endFill();
    // A tinted disc of radius 19 inside the white one of 24, leaving a white ring.
    g.beginFill(Colors::kTeal, 0.18);
    g.drawCircle(dx, dy, kChip / 2 - 5);
    g.endFill();
    auto label = chip->addChild(rt::TextField::create());
    label->setSelectable(false);
    label->setMouseEnabled(false);
    rt::TextFormat format;
    format.font = QStringLiteral("Liberation Sans");
    format.size = kCaptionSize;
    format.bold = true;
    format.color = Colors::kInk;
    label->setDefaultTextFormat(format);
    label->setAutoSize(rt::TextFieldAutoSize::Center);
    label->setText(code);
    // Centring needs the measured size, so format, automatic sizing and text must all be set
    // before this.
    label->setX(dx - label->width() / 2);
    label->setY(dy - label->height() / 2);
    return chip;
}

// dx and dy move the drawing, not the sprite, so the chip can stand away from the button's origin.
rt::SpritePtr OptionsArt::chipButton(Icons::Kind symbol, double dx, double dy) {
    auto button = rt::Sprite::create();
    Chips::round(button->graphics(), symbol, dx, dy, kChip, 26);
    button->setButtonMode(true);
    return button;
}

} // namespace art
