/*
 * Draws the tick box's animation as one separate shape per frame. addFrames() walks the frame
 * numbers, lookOf() turns each into two strengths, and frameOf() paints halo, box and tick from
 * those alone, so timing can be changed without touching the drawing.
 */
#include "art/CheckBoxArt.h"

#include "art/ColorMix.h"
#include "art/Colors.h"
#include "runtime/display/Shape.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr double kBox = 26;
constexpr double kCorner = 9;

// How lit the halo is and how far the tick is drawn, each 0 to 1, on a frame from 1 to 25.
struct Look {
    double highlight;
    double tick;
};

// The ranges meet without a jump: frame 10 gives highlight 1 and tick 0, frame 15 gives 0 and 1.
// In between, frame 12 gives 0.6 and 0.4. The divisors are written as doubles because integer
// division would drop the fractions.
Look lookOf(int frame) {
    if (frame <= 10)
        return {(frame - 1) / 9.0, 0};
    if (frame <= 15)
        return {1 - (frame - 10) / 5.0, (frame - 10) / 5.0};
    return {(frame - 15) / 10.0, 1};
}

// The tick, drawn from its short arm over the corner to the tip, cut at a fraction of its length.
void drawTick(rt::Graphics& g, double centre, double fraction) {
    const QPointF points[] = {
        {centre - 6.5, centre + 0.5}, {centre - 2, centre + 5}, {centre + 7, centre - 5}};
    const double first = std::hypot(points[1].x() - points[0].x(), points[1].y() - points[0].y());
    const double second = std::hypot(points[2].x() - points[1].x(), points[2].y() - points[1].y());
    // The length still to be drawn. The arms measure about 6.4 and 13.5, so a fraction of 0.4
    // leaves about 7.9: the short arm is drawn whole and the long one for about 12% of its length.
    double left = fraction * (first + second);
    g.lineStyle(3.2, 0xFFFFFF, 1, rt::CapsStyle::Round, rt::JointStyle::Round);
    g.moveTo(points[0].x(), points[0].y());
    for (int i = 0; i < 2 && left > 0; ++i) {
        const QPointF from = points[i], to = points[i + 1];
        const double length = i == 0 ? first : second;
        const double t = std::min(1.0, left / length);
        g.lineTo(from.x() + (to.x() - from.x()) * t, from.y() + (to.y() - from.y()) * t);
        left -= length;
    }
    g.lineStyle();
}

rt::DisplayObjectPtr frameOf(const Look& look) {
    auto shape = rt::Shape::create();
    rt::Graphics& g = shape->graphics();
    const double centre = CheckBoxArt::kSize / 2;
    if (look.highlight > 0) {
        // Half the halo's side, growing from just over 16 to 20 units around the centre at 22, so
        // the full halo still fits the 44-unit area.
        const double halo = kBox / 2 + 3 + 4 * look.highlight;
        g.beginFill(Colors::kTeal, 0.22 * look.highlight);
        g.drawRoundRect(centre - halo, centre - halo, 2 * halo, 2 * halo, kCorner + 8);
        g.endFill();
    }
    // Taking the stronger value keeps the border dark while the halo gives way to the tick: over
    // frames 10 to 15 it goes 1, 0.8, 0.6, 0.6, 0.8, 1.
    const unsigned border =
        ColorMix::mix(Colors::kQuietInk, Colors::kInk, std::max(look.highlight, look.tick));
    g.lineStyle(2.5, border);
    g.beginFill(ColorMix::mix(Colors::kWhite, Colors::kTeal, look.tick));
    g.drawRoundRect(centre - kBox / 2, centre - kBox / 2, kBox, kBox, kCorner);
    g.endFill();
    g.lineStyle();
    if (look.tick > 0)
        drawTick(g, centre, look.tick);
    return shape;
}

} // namespace

void CheckBoxArt::addFrames(rt::Clip& clip) {
    rt::Graphics& plate = clip.graphics();
    // Drawn once into the clip's own graphics, not into the frames, so the pressable area is the
    // same whichever frame shows.
    plate.beginFill(0xFFFFFF, 0);
    plate.drawRect(0, 0, kSize, kSize);
    plate.endFill();
    for (int frame = 1; frame <= kFrames; ++frame)
        clip.addFrame({frameOf(lookOf(frame))});
}

} // namespace art
