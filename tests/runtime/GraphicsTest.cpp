/*
 * Checks vector drawing in two ways: pixels are read back after painting into a raster, and bounds
 * and hits are asked of the Graphics directly. Most pixel tests paint antialiased onto opaque
 * white, so the expected colours are blends with white. Drawing commands are collected first and
 * painted afterwards, which lets one Graphics be painted repeatedly with different colours.
 */
#include "runtime/render/Graphics.h"
#include "runtime/core/SceneRevision.h"
#include "runtime/render/Raster.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using rt::Graphics;
using rt::Raster;

namespace {

// Paints g onto a white opaque raster under scale, antialiased as the stage paints vectors.
Raster paintOnWhite(const Graphics& g, int size, double scale = 1, const rt::ColorTransform& color = {}) {
    Raster r(size, size, false, 0xFFFFFFFF);
    QPainter painter(&r.image());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    g.paint(painter, color);
    return r;
}

int red(const Raster& r, int x, int y) {
    return qRed(r.getPixel32(x, y));
}

} // namespace

// One style run is blended as a whole, so a point it crosses twice still gets one layer: half
// black over white leaves 127. Two runs are two layers, and the second halves 127 to 63.
TEST(GraphicsStroke, OneStyleRunDoesNotDarkenWhereItCrossesSeparateStrokesDo) {
    // An X of two diagonals crossing at (10, 10), drawn three ways.
    enum Way { Polyline, MoveBetween, TwoStyles };
    struct Case {
        const char* name;
        Way way;
        int crossing;
    } cases[] = {
        {"one polyline crossing itself", Polyline, 127},
        {"two lines of one style run", MoveBetween, 127},
        {"two strokes under two line styles", TwoStyles, 63},
    };
    for (const auto& c : cases) {
        Graphics g;
        g.lineStyle(4, 0x000000, 0.5, rt::CapsStyle::None);
        g.moveTo(2, 2);
        g.lineTo(18, 18);
        if (c.way == Polyline)
            g.lineTo(18, 2);
        // Repeating the same values still begins a new stroke.
        if (c.way == TwoStyles)
            g.lineStyle(4, 0x000000, 0.5, rt::CapsStyle::None);
        if (c.way != Polyline)
            g.moveTo(18, 2);
        g.lineTo(2, 18);
        Raster r = paintOnWhite(g, 20);
        EXPECT_EQ(red(r, 5, 5), 127) << c.name;
        EXPECT_EQ(red(r, 10, 10), c.crossing) << c.name;
    }
}

TEST(GraphicsStroke, WidthZeroIsOnePixelAtAnyScale) {
    for (double scale : {1.0, 4.0}) {
        Graphics g;
        g.lineStyle(0, 0x000000);
        // Dividing by the scale keeps the line on the centre of device row 10: at scale 4, 10.5 /
        // 4 = 2.625 is drawn at 10.5 again. A width that grew with the scale would spill into rows
        // 9 and 11.
        g.moveTo(0.5 / scale, 10.5 / scale);
        g.lineTo(19.5 / scale, 10.5 / scale);
        Raster r = paintOnWhite(g, 20, scale);
        for (int y = 0; y < 20; ++y)
            EXPECT_EQ(red(r, 10, y), y == 10 ? 0 : 255) << "scale " << scale << " row " << y;
    }
}

TEST(GraphicsFill, StrokesDrawnWhileAFillIsOpenLieAboveItALaterFillCoversEarlierStrokes) {
    Graphics g;
    g.lineStyle(4, 0xFF0000);
    g.beginFill(0x0000FF);
    g.drawRect(4, 4, 12, 12);
    g.endFill();
    // Ends the line style, so the green rectangle gets no outline.
    g.lineStyle();
    g.beginFill(0x00FF00);
    g.drawRect(14, 0, 6, 20);
    g.endFill();
    Raster r = paintOnWhite(g, 20);
    // The left outline is centred on x = 4 and spans 2 to 6, and the blue fill begins at 4, so red
    // here means the stroke is on top. At x = 15 the green area covers the right outline, which
    // spans 14 to 18.
    EXPECT_EQ(r.getPixel32(4, 10), 0xFFFF0000u);
    EXPECT_EQ(r.getPixel32(10, 10), 0xFF0000FFu);
    EXPECT_EQ(r.getPixel32(15, 10), 0xFF00FF00u);
}

TEST(GraphicsPaint, ColourTransformAppliesToFillAndStroke) {
    rt::ColorTransform half, tint;
    half.alphaMultiplier = 0.5;
    tint.setColor(0x00FF00);
    // Half alpha blends 0 with white to 7F, while the blue channel of the stroke is FF on both
    // sides and stays. setColor replaces the colour of fill and stroke alike.
    struct Case {
        const char* name;
        rt::ColorTransform color;
        unsigned fill, stroke;
    } cases[] = {
        {"identity", {}, 0xFF000000, 0xFF0000FF},
        {"half alpha", half, 0xFF7F7F7F, 0xFF7F7FFF},
        {"solid green", tint, 0xFF00FF00, 0xFF00FF00},
    };
    Graphics g;
    g.beginFill(0x000000);
    g.drawRect(0, 0, 10, 20);
    g.endFill();
    g.lineStyle(4, 0x0000FF);
    g.moveTo(15, 0);
    g.lineTo(15, 20);
    for (const auto& c : cases) {
        Raster r = paintOnWhite(g, 20, 1, c.color);
        EXPECT_EQ(r.getPixel32(5, 10), c.fill) << c.name;
        EXPECT_EQ(r.getPixel32(15, 10), c.stroke) << c.name;
    }
}

TEST(GraphicsGeometry, BoundsAndHitTestIncludeHalfTheLineWidth) {
    Graphics g;
    g.lineStyle(4, 0, 1, rt::CapsStyle::Square, rt::JointStyle::Miter);
    g.moveTo(10, 10);
    g.lineTo(30, 10);
    g.lineStyle();
    g.beginFill(0xFFFFFF);
    g.drawCircle(50, 50, 10);
    // The square caps and half the width take the line to 8..32 by 8..12, the circle covers 40..60
    // both ways, and the union is 52 wide and high from 8.
    EXPECT_EQ(g.bounds(), (rt::Rect{8, 8, 52, 52}));
    // The line reaches 2 either side of y = 10, so 11.5 hits and 12.5 misses. (42, 42) lies in the
    // circle's box but about 11.3 from its centre, beyond the radius of 10.
    struct Case {
        rt::Point p;
        bool hit;
    } cases[] = {{{20, 11.5}, true}, {{20, 12.5}, false}, {{8.5, 10}, true}, {{50, 50}, true},
                 {{50, 59}, true},   {{42, 42}, false},   {{0, 0}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(g.hitTest(c.p), c.hit) << c.p.x << "," << c.p.y;
}

TEST(GraphicsGeometry, ShapesAndCurvesHaveTheirBounds) {
    struct Case {
        const char* name;
        std::function<void(Graphics&)> draw;
        rt::Rect bounds;
    } cases[] = {
        {"rect", [](Graphics& g) { g.drawRect(1, 2, 3, 4); }, {1, 2, 3, 4}},
        {"ellipse", [](Graphics& g) { g.drawEllipse(0, 0, 10, 4); }, {0, 0, 10, 4}},
        {"round rect", [](Graphics& g) { g.drawRoundRect(0, 0, 10, 10, 4); }, {0, 0, 10, 10}},
        {"curve", [](Graphics& g) { g.moveTo(0, 0), g.curveTo(10, 10, 20, 0); }, {0, 0, 20, 5}},
    };
    for (const auto& c : cases) {
        Graphics g;
        g.beginFill(0);
        c.draw(g);
        EXPECT_EQ(g.bounds(), c.bounds) << c.name;
    }
}

TEST(GraphicsState, ChangesBumpTheRevisionAndClearEmpties) {
    Graphics g;
    EXPECT_TRUE(g.empty());
    auto before = rt::SceneRevision::current();
    g.lineStyle(1);
    EXPECT_TRUE(g.empty()) << "a style alone draws nothing";
    g.lineTo(5, 5);
    EXPECT_FALSE(g.empty());
    EXPECT_GT(rt::SceneRevision::current(), before);
    g.clear();
    EXPECT_TRUE(g.empty());
    EXPECT_TRUE(g.bounds().isEmpty());
    g.lineTo(5, 5);
    EXPECT_TRUE(g.empty()) << "clear also ends the line style";
}

// A drawing redrawn between paints, as a surface that is drawn into a raster and emptied for every
// point, paints its new content as fresh content paints, not through a picture of it.
TEST(GraphicsPaint, NewContentPaintsAsFreshContentDoes) {
    const auto drawCircles = [](Graphics& g, double radius) {
        g.lineStyle(0, 0x000000, 0.3);
        for (double r = radius; r > 0; r -= 3.5)
            g.drawCircle(40, 40, r);
    };
    const auto paintInto = [](Raster& r, const Graphics& g) {
        QPainter painter(&r.image());
        painter.setRenderHint(QPainter::Antialiasing);
        g.paint(painter, {});
    };
    Raster reusedPicture(80, 80, false), freshPicture(80, 80, false);
    Graphics reused;
    // Neither raster is emptied between rounds, so a difference in an early round can still show
    // in the single comparison at the end.
    for (double radius : {30.0, 31.5, 33.0}) {
        reused.clear();
        drawCircles(reused, radius);
        paintInto(reusedPicture, reused);
        Graphics fresh;
        drawCircles(fresh, radius);
        paintInto(freshPicture, fresh);
    }
    EXPECT_TRUE(reusedPicture.equals(freshPicture));
}
