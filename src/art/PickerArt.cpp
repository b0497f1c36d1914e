/*
 * Builds the picker lists' rows, the card behind them and the material thumbnails. A row is a
 * three-frame background clip with an empty title field above it. The thumbnails are drawn as
 * vectors along a shared wave, each by its own pattern function found by id, and then rendered
 * into a raster. The patterns vary their lines with sines of the position instead of random
 * numbers, so a material comes out the same each time.
 */
#include "art/PickerArt.h"

#include "art/Colors.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/text/TextField.h"

#include <cmath>
#include <functional>
#include <utility>

namespace art {

namespace {

constexpr double kInset = 4;
constexpr double kCardPad = 10;
constexpr double kCorner = 18;
constexpr double kTitleX = 214;

// Frames 1 and 2: white and paper stripes; frame 3: the active row, a teal wash with an ink edge.
rt::ShapePtr stripe(unsigned color, bool active) {
    auto shape = rt::Shape::create();
    rt::Graphics& g = shape->graphics();
    // The whole row takes presses and measures a full row, gaps between the stripes included.
    g.beginFill(color, 0);
    g.drawRect(0, 0, PickerArt::kRowWidth, PickerArt::kRowHeight);
    g.endFill();
    g.beginFill(color);
    if (active)
        g.lineStyle(2, Colors::kTeal);
    // Leaves 2 units free above and below, so neighbouring stripes stand 4 apart.
    g.drawRoundRect(kInset, 2, PickerArt::kRowWidth - 2 * kInset, PickerArt::kRowHeight - 4, 12, 12);
    g.lineStyle();
    g.endFill();
    if (active) {
        g.beginFill(Colors::kTeal);
        g.drawCircle(PickerArt::kRowWidth - 26, PickerArt::kRowHeight / 2, 7);
        g.endFill();
    }
    return shape;
}

// The text grows to the right from x = 214, just past the 200-unit thumbnail. The field is left
// empty and is found by its name.
rt::TextFieldPtr title() {
    auto field = rt::TextField::create();
    field->setName(QStringLiteral("title_cl"));
    field->setSelectable(false);
    field->setMouseEnabled(false);
    rt::TextFormat format;
    format.font = QStringLiteral("Liberation Sans");
    format.size = PickerArt::kTitleSize;
    format.color = Colors::kInk;
    field->setDefaultTextFormat(format);
    field->setAutoSize(rt::TextFieldAutoSize::Left);
    field->setX(kTitleX);
    // Centres one line, taken as 1.25 times the font size: (69 - 27.5) / 2 = 20.75.
    field->setY((PickerArt::kRowHeight - PickerArt::kTitleSize * 1.25) / 2);
    return field;
}

// ---- material thumbnails: each pattern along one gentle wave across the picture

constexpr double kWaveTop = 34.5;

// One full period over the 200-unit width around the row's middle. As y grows down, x = 50 gives
// the lowest point, 48.5, and x = 150 the highest, 20.5.
double waveY(double x) {
    return kWaveTop + 14 * std::sin(x / 200 * 2 * M_PI);
}

void longfur(rt::Graphics& g) {
    g.lineStyle(1.2, Colors::kInk, 0.7);
    for (double x = 20; x < 180; x += 3) {
        g.moveTo(x, waveY(x));
        // Each hair leans up to 6 units sideways and rises between 15 and 21.
        g.lineTo(x + 6 * std::sin(x), waveY(x) - 18 + 3 * std::cos(x * 1.7));
    }
}

void web(rt::Graphics& g) {
    g.lineStyle(0.8, Colors::kInk, 0.5);
    // Each point is joined to points 12, 24 and 36 units back on the wave. The check against 20
    // drops strands that would leave the left margin: x = 32 gets one strand, x = 56 is the first
    // to get all three.
    for (double x = 20; x < 180; x += 6)
        for (double back = 12; back <= 36 && x - back >= 20; back += 12) {
            g.moveTo(x, waveY(x));
            g.lineTo(x - back, waveY(x - back) + 8 * std::sin(back + x));
        }
}

void fur(rt::Graphics& g) {
    g.lineStyle(1, Colors::kInk, 0.6);
    for (double x = 20; x < 180; x += 2) {
        // The angle is in radians and turns by 1.8 from one hair to the next, so neighbours point
        // in very different directions.
        const double angle = x * 0.9;
        g.moveTo(x, waveY(x));
        g.lineTo(x + 9 * std::cos(angle), waveY(x) + 9 * std::sin(angle));
    }
}

void grid(rt::Graphics& g) {
    g.lineStyle(1, Colors::kInk, 0.6);
    for (double x = 20; x <= 180; x += 10) {
        g.moveTo(x, waveY(x) - 12);
        g.lineTo(x, waveY(x) + 12);
    }
    // Four lengthwise lines, at -12, -4, 4 and 12, follow the wave in straight steps of 5 units;
    // the outer two join the ends of the cross lines.
    for (double dy = -12; dy <= 12; dy += 8) {
        g.moveTo(20, waveY(20) + dy);
        for (double x = 25; x <= 180; x += 5)
            g.lineTo(x, waveY(x) + dy);
    }
}

void circles(rt::Graphics& g) {
    g.lineStyle(1.2, Colors::kInk, 0.7);
    for (double x = 24; x < 180; x += 11)
        g.drawCircle(x, waveY(x), 4 + 4 * std::abs(std::sin(x * 0.13)));
}

void sketchy(rt::Graphics& g) {
    g.lineStyle(1, Colors::kInk, 0.45);
    // Four translucent lines with shifted phases cross one another, darkening where they overlap.
    for (int pass = 0; pass < 4; ++pass) {
        g.moveTo(20, waveY(20) + pass * 2 - 3);
        for (double x = 24; x <= 180; x += 4)
            g.lineTo(x, waveY(x) + 3 * std::sin(x * 0.7 + pass * 2));
    }
}

// The names are the ids that materialThumbnail compares against; a new material needs an entry
// here.
const std::pair<const char*, void (*)(rt::Graphics&)> kPatterns[] = {
    {"longfur", longfur}, {"web", web},         {"fur", fur},
    {"grid", grid},       {"circles", circles}, {"sketchy", sketchy},
};

} // namespace

rt::SpritePtr PickerArt::row() {
    auto row = rt::Sprite::create();
    auto bg = rt::Clip::create();
    bg->setName(QStringLiteral("bg"));
    bg->addFrame({stripe(Colors::kWhite, false)});
    bg->addFrame({stripe(Colors::kPaper, false)});
    bg->addFrame({stripe(0xDDF4F0, true)});
    // Frames count from 1, so a new row shows the white stripe and stays there.
    bg->gotoAndStop(1);
    row->addChild(bg);
    row->addChild(title());
    return row;
}

// Can be called again whenever the list's height changes, because it clears first; a height of 0
// or less leaves no card. Rows are taken to be centred on x = 0 and to start at y = 0, with the
// card 10 units larger on each side.
void PickerArt::drawCard(rt::Graphics& g, double height) {
    g.clear();
    if (height <= 0)
        return;
    const double x = -kRowWidth / 2 - kCardPad;
    for (int i = 3; i >= 1; --i) {
        g.beginFill(Colors::kInk, 0.05);
        // Each layer widens by half of i per side and sits lower, so the shadow shows 2 to 4 units
        // below the card.
        g.drawRoundRect(x - i * 0.5, -kCardPad + 1 + i, kRowWidth + 2 * kCardPad + i, height + 2 * kCardPad,
                        kCorner + i, kCorner + i);
        g.endFill();
    }
    g.beginFill(Colors::kPaperShade);
    g.lineStyle(1, Colors::kPaperShade);
    g.drawRoundRect(x, -kCardPad, kRowWidth + 2 * kCardPad, height + 2 * kCardPad, kCorner, kCorner);
    g.lineStyle();
    g.endFill();
}

std::shared_ptr<rt::Raster> PickerArt::materialThumbnail(const QString& id) {
    for (const auto& [name, pattern] : kPatterns) {
        if (id != QLatin1String(name))
            continue;
        // The shape is only a source for the raster and is never put on display. Each call makes a
        // new picture, so a caller that needs it often should keep it.
        auto shape = rt::Shape::create();
        pattern(shape->graphics());
        auto picture = std::make_shared<rt::Raster>(static_cast<int>(kThumbnailWidth),
                                                    static_cast<int>(kRowHeight), true, 0x00000000u);
        picture->draw(*shape);
        return picture;
    }
    return nullptr;
}

} // namespace art
