#include "runtime/display/LiveStroke.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/FramePainter.h"
#include "runtime/render/Raster.h"

#include "Pictures.h"

#include <QPolygonF>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using rt::LiveStroke;
using velmora::testing::largestChannelDifference;

namespace {

constexpr int side = 160;
constexpr unsigned paper = 0xFFF4F1EA;

// A line as pieces of points: each piece starts with a move to its first point.
struct Line {
    const char* what;
    LiveStroke::Style style;
    std::vector<std::vector<QPointF>> pieces;
};

const Line lines[] = {
    {"crossing itself at intensity 0.5", {12, 0x2050A0, 0.5}, {{{20, 20}, {140, 140}, {140, 20}, {20, 140}}}},
    {"turning back on itself, as a press does",
     {9.5, 0x802020, 0.6},
     {{{80, 80}, {81, 80}, {80, 80}, {120, 90}, {80, 80}, {40, 120}, {40.25, 119.5}}}},
    {"ending where it began, then going on",
     {7, 0x000000, 0.45},
     {{{30, 30}, {130, 30}, {130, 130}, {30, 130}, {30, 30}, {60, 70}}}},
    {"repeated points and a second piece",
     {5.3, 0x106030, 0.8},
     {{{20, 100}, {20, 100}, {60, 40}, {60, 40}, {100, 100}}, {{120, 20}, {150, 150}, {10, 150}}}},
    {"thinner than a pixel, at fractions",
     {0.4, 0x203040, 0.9},
     {{{10.3, 10.7}, {90.1, 30.45}, {20.6, 60.2}, {150.9, 90.8}, {12.2, 140.3}}}},
    {"reaching past every side",
     {30, 0x4040C0, 0.5},
     {{{-20, 80}, {80, -30}, {190, 90}, {80, 200}, {-5, 60}}}},
    {"wide, sharp turns on short segments",
     {40, 0xC08000, 0.7},
     {{{60, 60}, {70, 62}, {62, 70}, {100, 100}, {98, 104}, {130, 60}}}},
    {"opaque", {13.455, 0x2050A0, 1}, {{{20, 60}, {60, 20}, {110, 90}, {150, 30}, {90, 30}, {60, 100}}}},
};

std::shared_ptr<rt::Raster> drawn(const rt::DisplayObject& node) {
    auto picture = std::make_shared<rt::Raster>(side, side, false, paper);
    picture->draw(node);
    return picture;
}

// Calls step(live, whole) after every point of line, the two drawn with the same calls so far.
template <typename Step> void drawBoth(const Line& line, LiveStroke& live, rt::Graphics& whole, Step&& step) {
    whole.lineStyle(line.style.width, line.style.color, line.style.alpha);
    for (const auto& piece : line.pieces)
        for (std::size_t i = 0; i < piece.size(); ++i) {
            if (i == 0) {
                live.moveTo(piece[i].x(), piece[i].y());
                whole.moveTo(piece[i].x(), piece[i].y());
            } else {
                live.lineTo(piece[i].x(), piece[i].y());
                whole.lineTo(piece[i].x(), piece[i].y());
            }
            step();
        }
}

// A spiral of n points over a stage of 400 x 400.
QPointF spiralPoint(int i) {
    const double t = i * 0.09;
    return {200 + (20 + t * 9) * std::cos(t), 200 + (20 + t * 9) * std::sin(t)};
}

} // namespace

// What the released line draws is Graphics filling the outline of the whole line; the live line
// must show its pixels after every point. The sums behind them are added in another order, so a pixel
// whose coverage lies right on a step of 1/256 (an edge through a pixel's middle) may land one level
// off.
TEST(LiveStroke, ShowsThePixelsOfTheWholeLineAfterEveryPoint) {
    for (const Line& line : lines) {
        SCOPED_TRACE(line.what);
        auto live = LiveStroke::create(side, side, line.style);
        auto whole = rt::Shape::create();
        int point = 0;
        drawBoth(line, *live, whole->graphics(), [&] {
            EXPECT_LE(largestChannelDifference(drawn(*live)->image(), drawn(*whole)->image()), 1)
                << "after point " << point++;
        });
    }
}

TEST(LiveStroke, ACrossingAtHalfIntensityIsNoDarkerThanTheLine) {
    const Line& crossing = lines[0];
    auto live = LiveStroke::create(side, side, crossing.style);
    auto whole = rt::Shape::create();
    drawBoth(crossing, *live, whole->graphics(), [] {});
    const auto picture = drawn(*live);
    EXPECT_EQ(picture->getPixel32(80, 80), picture->getPixel32(40, 40)) << "the crossing, a plain stretch";
    EXPECT_NEAR(qRed(picture->getPixel32(80, 80)), (0xF4 + 0x20) / 2.0, 1) << "one layer at half intensity";
}

// Without antialiasing Graphics inks the pixels whose centre the outline winds around; the live line
// counts the windings at the centres. A centre within rounding of an edge can go either way.
TEST(LiveStroke, WithoutAntialiasingInksThePixelsWhoseCentreTheLineCovers) {
    auto stage = rt::Stage::create(side, side);
    stage->setQuality(rt::StageQuality::Low);
    for (const Line& line : lines) {
        SCOPED_TRACE(line.what);
        auto live = stage->addChild(LiveStroke::create(side, side, line.style));
        auto whole = stage->addChild(rt::Shape::create());
        drawBoth(line, *live, whole->graphics(), [] {});
        const QImage shown = drawn(*live)->image(), released = drawn(*whole)->image();
        int differing = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                differing += shown.pixel(x, y) != released.pixel(x, y);
        EXPECT_LE(differing, 2);
        stage->removeChild(live);
        stage->removeChild(whole);
    }
}

// A new point changes the line around its last two segments (the old end cap becomes a join): within
// the line's width of them, antialiased edges and the outline's control points included.
TEST(LiveStroke, AFrameRepaintsOnlyAroundTheNewestSegments) {
    auto stage = rt::Stage::create(400, 400);
    stage->addChild(rt::Bitmap::create(std::make_shared<rt::Raster>(400, 400, false, paper)));
    auto line = stage->addChild(LiveStroke::create(400, 400, {10, 0x203040, 0.6}));
    int n = 0;
    line->moveTo(spiralPoint(0).x(), spiralPoint(0).y());
    const auto next = [&] {
        const QPointF to = spiralPoint(++n);
        line->lineTo(to.x(), to.y());
        const QPolygonF lastTwo({spiralPoint(n - 2), spiralPoint(n - 1), to});
        return lastTwo.boundingRect().adjusted(-10, -10, 10, 10).toAlignedRect();
    };
    while (n < 150)
        next();
    QImage frame(400, 400, QImage::Format_RGB32), whole = frame;
    rt::FramePainter painter;
    painter.paint(*stage, frame);

    const QRect segments = next();
    ASSERT_TRUE(painter.paintIfChanged(*stage, frame));
    const QRect repainted = painter.painted().boundingRect();
    EXPECT_TRUE(segments.contains(repainted))
        << repainted.x() << "," << repainted.y() << " " << repainted.width() << "x" << repainted.height();
    rt::FramePainter().paint(*stage, whole);
    EXPECT_EQ(frame, whole);

    // Past what the line remembers of its changes the frame falls back on the line's whole area.
    for (int i = 0; i < 600; ++i)
        next();
    ASSERT_TRUE(painter.paintIfChanged(*stage, frame));
    EXPECT_GT(painter.painted().boundingRect().width(), 200);
    rt::FramePainter().paint(*stage, whole);
    EXPECT_EQ(frame, whole);
}
