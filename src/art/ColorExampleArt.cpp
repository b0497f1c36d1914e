/*
 * Paints shadow and rim into the example's own graphics but the swatch into a child shape, so that
 * tinting the returned swatch leaves its surroundings unchanged.
 */
#include "art/ColorExampleArt.h"

#include "art/Colors.h"
#include "runtime/display/Shape.h"

namespace art {

rt::DisplayObjectPtr ColorExampleArt::addPieces(rt::Sprite& example) {
    rt::Graphics& g = example.graphics();
    // Radii run from 68 down to 62, and the overlap darkens the shadow towards the rim of radius
    // 60.
    for (int i = 4; i >= 1; --i) {
        g.beginFill(Colors::kInk, 0.05);
        g.drawCircle(0, 3, kRadius + 6 + 2 * i);
        g.endFill();
    }
    g.beginFill(Colors::kWhite);
    g.drawCircle(0, 0, kRadius + 6);
    g.endFill();
    auto swatch = rt::Shape::create();
    swatch->setName(QStringLiteral("h_cl"));
    swatch->graphics().beginFill(Colors::kWhite);
    swatch->graphics().drawCircle(0, 0, kRadius);
    swatch->graphics().endFill();
    example.addChild(swatch);
    return swatch;
}

} // namespace art
