/*
 * Paints the button from back to front: a soft shadow, the ink disc, a teal rim and the white
 * symbol.
 */
#include "art/NavigateArt.h"

#include "art/Colors.h"
#include "art/Icons.h"

namespace art {

void NavigateArt::draw(rt::Sprite& sprite) {
    rt::Graphics& g = sprite.graphics();
    const double radius = kDiameter / 2;
    // Widest first, at radii 34.5, 33 and 31.5; the overlaps add up, so the shadow darkens towards
    // the disc.
    for (int i = 3; i >= 1; --i) {
        g.beginFill(Colors::kInk, 0.07);
        g.drawCircle(0, 2, radius + i * 1.5);
        g.endFill();
    }
    g.beginFill(Colors::kInk, 0.92);
    g.drawCircle(0, 0, radius);
    g.endFill();
    g.lineStyle(2, Colors::kTeal, 0.9);
    g.drawCircle(0, 0, radius - 4);
    g.lineStyle();
    Icons::draw(g, Icons::Kind::Navigate, 0, 0, 30, Colors::kWhite);
}

} // namespace art
