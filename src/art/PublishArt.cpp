/*
 * Fills clips with frames drawn in code. The animated ones get a fresh shape for each frame but
 * share one label among all of them, so a text set on that label holds throughout. Frames count
 * from 1, and short formulas turn the number into a line's width, a sheen's opacity, a disc's size
 * or a nod.
 */
#include "art/PublishArt.h"

#include "art/Chips.h"
#include "art/Colors.h"
#include "art/DialogArt.h"
#include "runtime/display/Shape.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr double kCaptionWidth = 260;
constexpr double kPillWidth = 220;
constexpr double kInviteChip = 48;

rt::ShapePtr shape() {
    return rt::Shape::create();
}

// nod shifts just the left head; the shoulders and the right figure stay in place.
void drawPeople(rt::Graphics& g, double x, double y, double nod) {
    g.lineStyle(2.2, Colors::kInk);
    g.drawCircle(x - 5, y - 5 + nod, 4);
    g.drawCircle(x + 6, y - 3, 3.2);
    g.moveTo(x - 12, y + 10);
    g.curveTo(x - 5, y - 1, x + 2, y + 10);
    g.moveTo(x + 2, y + 7);
    g.curveTo(x + 6, y + 1, x + 12, y + 8);
    g.lineStyle();
}

} // namespace

void PublishArt::addConnectCaptionFrames(rt::Clip& clip) {
    const auto label = DialogArt::label(QStringLiteral("c"), kCaptionWidth, 25, Colors::kInk);
    for (int f = 1; f <= kCaptionFrames; ++f) {
        auto line = shape();
        // The line grows from the middle, reaches its full width at frame kCaptionFrames - 2 and
        // holds it; half way there it runs from 65 to 195. Without the cast the division would be
        // a whole-number one.
        const double half = kCaptionWidth / 2 * std::min(1.0, f / double(kCaptionFrames - 2));
        line->graphics().beginFill(Colors::kTeal);
        line->graphics().drawRect(kCaptionWidth / 2 - half, 36, 2 * half, 3);
        line->graphics().endFill();
        clip.addFrame({line, label});
    }
}

void PublishArt::addLoginContentFrames(rt::Clip& clip) {
    const auto label = DialogArt::label(QStringLiteral("c1"), kPillWidth, 18, Colors::kWhite);
    label->setY(11);
    for (int f = 1; f <= kCaptionFrames; ++f) {
        auto pill = shape();
        Chips::card(pill->graphics(), 0, 0, kPillWidth, DialogArt::kButtonHeight, DialogArt::kButtonHeight,
                    Colors::kTeal);
        // A white sheen that rises to 0.12 half way through and fades to nothing by the last
        // frame.
        pill->graphics().beginFill(Colors::kWhite, 0.12 * std::sin(M_PI * f / kCaptionFrames));
        pill->graphics().drawRoundRect(0, 0, kPillWidth, DialogArt::kButtonHeight, DialogArt::kButtonHeight);
        pill->graphics().endFill();
        clip.addFrame({pill, label});
    }
}

void PublishArt::addInviteFrames(rt::Clip& clip) {
    const auto label = DialogArt::label(QStringLiteral("c"), 150, 18, Colors::kInk);
    label->setX(kInviteChip + 8);
    label->setY(12);
    for (int f = 1; f <= kInviteFrames; ++f) {
        auto chip = shape();
        // The disc grows about its middle from half size at frame 1 to full size at frame 6. From
        // frame 15 on, the left head jumps up 1.5 on each even frame and drops back on the odd
        // ones.
        const double grow = f < 15 ? std::min(1.0, 0.4 + 0.1 * f) : 1;
        const double nod = f < 15 ? 0 : ((f - 15) % 2 ? -1.5 : 0);
        const double r = kInviteChip / 2;
        Chips::card(chip->graphics(), r - r * grow, r - r * grow, 2 * r * grow, 2 * r * grow, 2 * r * grow,
                    Colors::kWhite);
        drawPeople(chip->graphics(), r, r, nod);
        clip.addFrame({chip, label});
    }
}

void PublishArt::addShareNowFrames(rt::Clip& clip) {
    auto area = shape();
    // Unseen, but gives the clip an area of 260 x 56 to press.
    area->graphics().beginFill(Colors::kWhite, 0);
    area->graphics().drawRect(0, 0, kCaptionWidth, 56);
    area->graphics().endFill();
    clip.addFrame({area});
}

} // namespace art
