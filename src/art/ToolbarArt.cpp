/*
 * Paints the toolbar's pieces in code, each call handing back a fresh object for the caller to
 * place. The band is computed row by row into a small raster, while the buttons, marker and frame
 * are vector drawings. Both kinds of button share one ratio of symbol to chip.
 */
#include "art/ToolbarArt.h"

#include "art/Chips.h"
#include "art/Colors.h"
#include "art/PlaybackArt.h"

#include <QColor>

namespace art {

namespace {

constexpr int kBandTileWidth = 16;
constexpr int kShadowRows = 4;
constexpr double kSymbolShare = 0.54;

} // namespace

std::shared_ptr<rt::Raster> ToolbarArt::bandTile() {
    auto tile = std::make_shared<rt::Raster>(kBandTileWidth, int(kBandHeight), true, 0);
    const QColor paper = QColor::fromRgb(Colors::kPaper);
    const QColor shade = QColor::fromRgb(Colors::kPaperShade);
    for (int y = 0; y < tile->height(); ++y) {
        unsigned argb = 0;
        if (y < kShadowRows) {
            // Opacity climbs towards the band: 6, 14, 22 and 30 of 255 for rows 0 to 3.
            const unsigned alpha = 6 + 8 * unsigned(y);
            argb = (alpha << 24) | Colors::kInk;
        } else if (y == kShadowRows) {
            argb = 0xFF000000 | shade.rgb();
        } else {
            // A faint fall of light from the top of the band to its foot.
            const double t = double(y - kShadowRows) / (tile->height() - kShadowRows);
            // With 91 rows, t runs from 1/87 at row 5 to 86/87 at the last, so the colour stops
            // just short of 45% of the way to the shade. The result lies between a and b, which
            // keeps each channel within its 8 bits when shifted.
            const auto mix = [t](int a, int b) { return unsigned(a + (b - a) * t * 0.45); };
            argb = 0xFF000000 | (mix(paper.red(), shade.red()) << 16) |
                   (mix(paper.green(), shade.green()) << 8) | mix(paper.blue(), shade.blue());
        }
        for (int x = 0; x < tile->width(); ++x)
            tile->setPixel32(x, y, argb);
    }
    return tile;
}

rt::SpritePtr ToolbarArt::toolButton(Icons::Kind symbol, double diameter) {
    auto button = rt::Sprite::create();
    Chips::round(button->graphics(), symbol, 0, 0, diameter, diameter * kSymbolShare);
    button->setButtonMode(true);
    return button;
}

rt::ShapePtr ToolbarArt::marker() {
    auto shape = rt::Shape::create();
    rt::Graphics& g = shape->graphics();
    g.beginFill(Colors::kCoral);
    g.drawRoundRect(-9, -2.5, 18, 5, 5);
    g.endFill();
    return shape;
}

rt::SpritePtr ToolbarArt::bandButton(Icons::Kind symbol, double dx) {
    auto button = rt::Sprite::create();
    // dx goes into the drawing, not the button's position, so its owner can set x without losing
    // the offset.
    Chips::round(button->graphics(), symbol, dx, kBandMiddle, kBandButton, kBandButton * kSymbolShare);
    button->setButtonMode(true);
    return button;
}

rt::SpritePtr ToolbarArt::playbackFrame() {
    auto frame = rt::Sprite::create();
    PlaybackArt::drawFrame(frame->graphics(), kFrameWidth, kFrameHeight);
    frame->setMouseEnabled(false);
    return frame;
}

} // namespace art
