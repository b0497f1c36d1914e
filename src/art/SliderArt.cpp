/*
 * Draws the parts of a vertical slider in one shared coordinate space, with x = 0 as the centre
 * line and y = 0 as the top of the travel. The track is stacked into a bar that the caller passes
 * in, while the card, thumb, bubble and sign come back as new, unattached objects for the caller
 * to place. No state is kept between calls. The parts a caller has to find again, such as the
 * plate and the fill, carry names, so those names are part of the contract.
 */
#include "art/SliderArt.h"

#include "art/Colors.h"
#include "runtime/display/Shape.h"

namespace art {

namespace {

constexpr double kGroove = 8;
// The groove's rounded ends reach past the travel, so the thumb's centre never leaves it and the
// fill, which runs 10 units past the end, ends inside it.
constexpr double kCap = 10;
// One unit more than kCap, so a thumb at either end of its travel covers the groove's rounded tip.
constexpr double kThumbRadius = 11;

// Serves both the visible groove and the mask, so the two outlines match exactly. A length of 100
// gives a shape from y = -10 to y = 110.
void drawGroove(rt::Graphics& g, double length, unsigned color, double alpha = 1) {
    g.beginFill(color, alpha);
    g.drawRoundRect(-kGroove / 2, -kCap, kGroove, length + 2 * kCap, kGroove);
    g.endFill();
}

} // namespace

// The groove lies under the plate, so the plate is exactly the track's length and never stretched.
void SliderArt::addTrack(rt::Sprite& bar, double length) {
    auto groove = rt::Shape::create();
    drawGroove(groove->graphics(), length, Colors::kPaperShade);
    bar.addChild(groove);
    auto plate = rt::Sprite::create();
    plate->setName(QStringLiteral("bg"));
    // The plate is filled at zero opacity: it stays invisible but gives the bar an area 44 units
    // wide, against the groove's 8.
    plate->graphics().beginFill(Colors::kWhite, 0);
    plate->graphics().drawRect(-kPlateWidth / 2, 0, kPlateWidth, length);
    plate->graphics().endFill();
    bar.addChild(plate);

    auto mask = rt::Shape::create();
    drawGroove(mask->graphics(), length, Colors::kInk);
    bar.addChild(mask);
    auto fill = rt::Shape::create();
    fill->setName(QStringLiteral("slider_bg_cl"));
    fill->graphics().beginFill(Colors::kInk, 0.85);
    // The height is a fixed 100 whatever the track's length, so the caller has to position and
    // stretch the fill to show a level.
    fill->graphics().drawRect(-kGroove / 2, 0, kGroove, 100);
    fill->graphics().endFill();
    // The mask is a sibling of the fill, not its child, so moving or stretching the fill leaves
    // the cut where the groove is.
    fill->setMask(mask);
    bar.addChild(fill);
}

rt::DisplayObjectPtr SliderArt::card(double length) {
    auto shape = rt::Shape::create();
    rt::Graphics& g = shape->graphics();
    constexpr double kHalf = 23, kTop = -24, kBelow = 46;
    // Three faint layers, the widest first, build the shadow. For i = 3 the layer is 3 units wider
    // on each side and ends 5 units below the card; where the layers overlap they add up, so the
    // shadow is darkest close to the card.
    for (int i = 3; i >= 1; --i) {
        g.beginFill(Colors::kInk, 0.045);
        g.drawRoundRect(-kHalf - i, kTop + 2 * i - 1, 2 * (kHalf + i), length - kTop + kBelow, 2 * kHalf);
        g.endFill();
    }
    g.beginFill(Colors::kWhite);
    g.drawRoundRect(-kHalf, kTop, 2 * kHalf, length - kTop + kBelow, 2 * kHalf);
    g.endFill();
    return shape;
}

rt::DisplayObjectPtr SliderArt::thumb() {
    auto shape = rt::Shape::create();
    rt::Graphics& g = shape->graphics();
    g.beginFill(Colors::kInk, 0.12);
    g.drawCircle(0, 1.5, kThumbRadius + 2);
    g.endFill();
    g.lineStyle(2.5, Colors::kInk);
    g.beginFill(Colors::kWhite);
    g.drawCircle(0, 0, kThumbRadius);
    g.endFill();
    // Clears the outline, which would otherwise also be drawn around the teal centre dot.
    g.lineStyle();
    g.beginFill(Colors::kTeal);
    g.drawCircle(0, 0, 4);
    g.endFill();
    return shape;
}

rt::SpritePtr SliderArt::levelBubble() {
    auto bubble = rt::Sprite::create();
    bubble->setName(QStringLiteral("level_cl"));
    rt::Graphics& g = bubble->graphics();
    g.beginFill(Colors::kInk, 0.1);
    g.drawRoundRect(17, -21, 44, 44, 16);
    g.endFill();
    g.lineStyle(1.5, Colors::kPaperShade);
    g.beginFill(Colors::kWhite);
    g.drawRoundRect(18, -22, 42, 42, 16);
    g.endFill();
    g.lineStyle();
    // The dot is a shape of its own so that it scales about its own centre. At radius 1 its scale
    // equals its radius in bubble units, and (39, -1) is the middle of the white square: 18 + 42 /
    // 2 and -22 + 42 / 2.
    auto dot = rt::Shape::create();
    dot->setName(QStringLiteral("level_dot"));
    dot->graphics().beginFill(Colors::kInk);
    dot->graphics().drawCircle(0, 0, 1);
    dot->graphics().endFill();
    dot->setX(39);
    dot->setY(-1);
    bubble->addChild(dot);
    bubble->setMouseEnabled(false);
    bubble->setMouseChildren(false);
    return bubble;
}

rt::DisplayObjectPtr SliderArt::sign(Sign sign) {
    auto shape = rt::Shape::create();
    rt::Graphics& g = shape->graphics();
    if (sign == Sign::Size) {
        const double radii[] = {2, 3.5, 5};
        double x = -10;
        for (const double r : radii) {
            g.beginFill(Colors::kInk);
            g.drawCircle(x, 0, r);
            g.endFill();
            // Steps by the radius just drawn plus 5, which puts the centres at -10, -3 and 5.5 and
            // keeps the growing dots from overlapping.
            x += r + 5;
        }
    } else {
        const double alphas[] = {0.2, 0.5, 1};
        for (int i = 0; i < 3; ++i) {
            g.beginFill(Colors::kInk, alphas[i]);
            g.drawCircle(-9 + i * 9, 0, 3.5);
            g.endFill();
        }
    }
    return shape;
}

} // namespace art
