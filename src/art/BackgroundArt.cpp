/*
 * Draws the paper scenery with vector calls. Nothing is cached: patternTile, logo and backdrop
 * build a new object on each call, while drawShadow writes into graphics that the caller owns.
 * Only the tile becomes pixels, by drawing a temporary shape into a raster. The logo and the
 * backdrop turn off mouse input on themselves, so that they do not become press targets.
 */
#include "art/BackgroundArt.h"

#include "art/Colors.h"
#include "runtime/display/Shape.h"
#include "runtime/text/TextField.h"

#include <cmath>

namespace art {

namespace {

constexpr int kShadowSteps = 5;
constexpr double kShadowAlpha = 0.035;

struct Dab {
    double x, y, radius;
    unsigned color;
};

constexpr Dab kEmblemDabs[] = {
    {-13, -9, 21, Colors::kCoral},
    {14, -6, 20, Colors::kSun},
    {-1, 15, 20, Colors::kTeal},
};

} // namespace

std::shared_ptr<rt::Raster> BackgroundArt::patternTile() {
    auto tile = std::make_shared<rt::Raster>(kTileWidth, kTileHeight, false, 0xFF000000 | Colors::kPaper);
    auto weave = rt::Shape::create();
    rt::Graphics& g = weave->graphics();
    // Short threads on a 10 x 8 grid: both sizes divide the tile, so the weave runs on across tiles.
    for (int row = 0; row < kTileHeight / 8; ++row)
        for (int column = 0; column < kTileWidth / 10; ++column) {
            // Odd rows shift by half a column. The last thread then spans 95 to 98, inside the
            // 100-wide tile, and the even count of 8 rows keeps the stagger going into the tile
            // below.
            const double x = column * 10 + (row % 2) * 5, y = row * 8 + 4;
            g.beginFill(Colors::kPaperShade, 0.55);
            g.drawRect(x, y, 3, 1);
            g.endFill();
        }
    tile->draw(*weave);
    return tile;
}

rt::SpritePtr BackgroundArt::logo() {
    auto logo = rt::Sprite::create();
    rt::Graphics& g = logo->graphics();
    // This faint plate runs down to y = 54 and the solid one only to 46, so an 8-unit strip shows
    // below as a shadow.
    g.beginFill(Colors::kInk, 0.08);
    g.drawRoundRect(-46, -42, 92, 96, 32);
    g.endFill();
    g.beginFill(Colors::kInk);
    g.drawRoundRect(-46, -46, 92, 92, 32);
    g.endFill();
    for (const Dab& dab : kEmblemDabs) {
        g.beginFill(dab.color, 0.9);
        g.drawCircle(dab.x, dab.y, dab.radius);
        g.endFill();
    }
    g.lineStyle(5, Colors::kWhite, 0.95);
    g.moveTo(-28, 28);
    g.curveTo(-4, 21, 4, 1);
    g.curveTo(13, -18, 29, -28);
    g.lineStyle();
    auto name = rt::TextField::create();
    name->setSelectable(false);
    name->setMouseEnabled(false);
    rt::TextFormat format;
    format.font = QStringLiteral("Liberation Sans");
    format.size = 26;
    format.bold = true;
    format.color = Colors::kInk;
    name->setDefaultTextFormat(format);
    name->setAutoSize(rt::TextFieldAutoSize::Left);
    name->setText(QStringLiteral("Velmora"));
    // The width is read only after the format, auto-size and text are set, because it depends on
    // all three.
    name->setX(-std::round(name->width() / 2));
    name->setY(58);
    logo->addChild(name);
    logo->setMouseEnabled(false);
    logo->setMouseChildren(false);
    return logo;
}

rt::SpritePtr BackgroundArt::backdrop() {
    auto backdrop = rt::Sprite::create();
    rt::Graphics& g = backdrop->graphics();
    g.beginFill(Colors::kPaper);
    g.drawRect(0, 0, kBackdropWidth, kBackdropHeight);
    g.endFill();
    // Inside the design rectangle, so that the drawn size is the design size.
    const Dab dabs[] = {{80, 90, 60, Colors::kCoral}, {240, 220, 50, Colors::kSun}, {100, 420, 70, Colors::kTeal}};
    for (const Dab& dab : dabs) {
        g.beginFill(dab.color, 0.07);
        g.drawCircle(dab.x, dab.y, dab.radius);
        g.endFill();
    }
    backdrop->setMouseEnabled(false);
    return backdrop;
}

void BackgroundArt::drawShadow(rt::Graphics& g, double width, double height) {
    g.clear();
    // Translucent layers overlap, so the shadow is densest near the rectangle and fades outwards.
    // The 2-unit drop makes it heavier below: step 5 reaches 3 units above the top edge and 7
    // below the bottom one.
    for (int i = kShadowSteps; i >= 1; --i) {
        g.beginFill(Colors::kInk, kShadowAlpha);
        g.drawRoundRect(-i, -i + 2, width + 2 * i, height + 2 * i, 2 * i);
        g.endFill();
    }
}

} // namespace art
