/*
 * Paints raised shapes in two passes: first a shadow of translucent ink layers, then the filled
 * and outlined shape over it. round() adds a symbol on top, and square() is a card() with equal
 * sides.
 */
#include "art/Chips.h"

#include "art/Colors.h"

namespace art {

namespace {

constexpr int kShadowSteps = 3;
constexpr double kShadowAlpha = 0.05;

} // namespace

void Chips::round(rt::Graphics& g, Icons::Kind symbol, double x, double y, double diameter,
                  double symbolSize) {
    const double r = diameter / 2;
    // The layers overlap, so the shadow is darkest near the shape and fades outwards: the discs
    // lie 4, 3 and 2 units lower and are 1.8, 1.2 and 0.6 larger in radius.
    for (int i = kShadowSteps; i >= 1; --i) {
        g.beginFill(Colors::kInk, kShadowAlpha);
        g.drawCircle(x, y + 1 + i, r + i * 0.6);
        g.endFill();
    }
    g.beginFill(Colors::kWhite);
    g.lineStyle(1, Colors::kPaperShade);
    g.drawCircle(x, y, r);
    g.lineStyle();
    g.endFill();
    Icons::draw(g, symbol, x, y, symbolSize, Colors::kInk);
}

void Chips::square(rt::Graphics& g, double x, double y, double side, double corner) {
    card(g, x, y, side, side, corner, Colors::kWhite);
}

void Chips::card(rt::Graphics& g, double x, double y, double width, double height, double corner,
                 unsigned fill) {
    for (int i = kShadowSteps; i >= 1; --i) {
        g.beginFill(Colors::kInk, kShadowAlpha);
        // Moving left by half of the added width keeps the layer centred. The height does not
        // grow, so the shadow shows below and at the sides but not above.
        g.drawRoundRect(x - i * 0.5, y + 1 + i, width + i, height, corner + i);
        g.endFill();
    }
    g.beginFill(fill);
    g.lineStyle(1, Colors::kPaperShade);
    g.drawRoundRect(x, y, width, height, corner);
    g.lineStyle();
    g.endFill();
}

} // namespace art
