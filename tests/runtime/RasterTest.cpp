/*
 * Puts small rasters through copying, bulk byte access, drawing and colour transforms, and
 * compares the result with exact pixel values. Colours go in and come out as unpremultiplied ARGB,
 * so blending results can be worked out by hand. The later tests look at bookkeeping: a write
 * raises the global scene revision, which a lock holds back until unlock, and a raster has a
 * revision of its own with a limited memory of the areas touched. That memory is read by noting
 * the revision before a change and handing it to changedSince afterwards.
 */
#include "runtime/render/Raster.h"
#include "runtime/core/SceneRevision.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using rt::Matrix;
using rt::Raster;
using rt::Rect;

namespace {

// A 50 % black stamp: premultiplied it is 0x80000000.
constexpr unsigned halfBlack = 0x80000000;

Raster stamp(unsigned argb) {
    // The stamp has to be transparent: an opaque raster forces alpha to 0xFF, and the half alpha
    // would be gone before any copy.
    return Raster(1, 1, true, argb);
}

} // namespace

// Black at alpha 0x80 leaves 127/255 of what lies below. One stamp turns 255 into 127 (0x7F), a
// second turns 127 into 127 * 127 / 255 = 63 (0x3F). Without merge nothing is blended and the
// target takes the stamp's own alpha.
TEST(RasterCopyPixels, MergeAlphaCompositesStampsOverWhite) {
    struct Case {
        const char* name;
        int stamps;
        bool merge;
        unsigned expected;
    } cases[] = {
        {"one 50 % stamp leaves half of white", 1, true, 0xFF7F7F7F},
        {"two overlapping stamps leave a quarter", 2, true, 0xFF3F3F3F},
        {"without merge the stamp replaces the pixel", 1, false, 0x80000000},
    };
    for (const auto& c : cases) {
        // The second pixel lies outside the stamp and has to stay white, which catches a copy that
        // writes too wide.
        Raster canvas(2, 1, true, 0xFFFFFFFF);
        Raster black = stamp(halfBlack);
        for (int i = 0; i < c.stamps; ++i)
            canvas.copyPixels(black, black.rect(), {0, 0}, c.merge);
        EXPECT_EQ(canvas.getPixel32(0, 0), c.expected) << c.name;
        EXPECT_EQ(canvas.getPixel32(1, 0), 0xFFFFFFFFu) << c.name;
    }
}

TEST(RasterCopyPixels, OpaqueTargetKeepsTheColourAndDropsAlpha) {
    Raster canvas(1, 1, false, 0xFFFFFFFF);
    canvas.copyPixels(stamp(0x80FF0000), {0, 0, 1, 1}, {0, 0});
    EXPECT_EQ(canvas.getPixel32(0, 0), 0xFFFF0000u);
}

// The rectangle starts one pixel before the source, so cutting it to {0, 0, 2, 2} also moves the
// target from (1, 1) to (2, 2). Without that shift the green would land one pixel too far up and
// left.
TEST(RasterCopyPixels, SourceRectCutAtTheSourceEdgeShiftsTheTarget) {
    Raster source(2, 2, true, 0xFF00FF00);
    Raster canvas(4, 4, true, 0);
    canvas.copyPixels(source, {-1, -1, 3, 3}, {1, 1});
    EXPECT_EQ(canvas.getPixel32(1, 1), 0u);
    EXPECT_EQ(canvas.getPixel32(2, 2), 0xFF00FF00u);
    EXPECT_EQ(canvas.getPixel32(3, 3), 0xFF00FF00u);
}

TEST(RasterPixels, GetPixelsIsBigEndianArgbAndRoundTrips) {
    Raster r(2, 1, true, 0);
    r.setPixel32(0, 0, 0xFF112233);
    r.setPixel32(1, 0, 0x00000000);
    // Four bytes per pixel in the order alpha, red, green, blue, whatever the byte order of the
    // machine.
    QByteArray bytes = r.getPixels(r.rect());
    EXPECT_EQ(bytes.toHex(), QByteArray("ff11223300000000"));

    QByteArray written = QByteArray::fromHex("ff445566ffa0b0c0");
    r.setPixels(r.rect(), written);
    EXPECT_EQ(r.getPixel32(0, 0), 0xFF445566u);
    EXPECT_EQ(r.getPixel32(1, 0), 0xFFA0B0C0u);
    EXPECT_EQ(r.getPixels(r.rect()), written);
}

TEST(RasterPixels, OpaqueBulkPixelsRoundTripInsideARectangleWithFullAlpha) {
    Raster r(3, 3, false, 0xFFFFFFFF);
    // The first pixel comes with alpha 00 and must still read back as ff112233, because an opaque
    // raster takes only the colour from the bytes.
    r.setPixels({1, 1, 2, 2}, QByteArray::fromHex("00112233ff445566ff778899ffaabbcc"));
    EXPECT_EQ(r.getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(r.getPixel32(1, 1), 0xFF112233u);
    EXPECT_EQ(r.getPixel32(2, 2), 0xFFAABBCCu);
    EXPECT_EQ(r.getPixels({1, 1, 2, 2}).toHex(), QByteArray("ff112233ff445566ff778899ffaabbcc"));
    // A column one pixel wide: white from row 0, then the second pixel written above, at (2, 1).
    // It fails if rows are read without skipping the rest of the line.
    EXPECT_EQ(r.getPixels({2, 0, 1, 2}).toHex(), QByteArray("ffffffffff445566"));
}

TEST(RasterPixels, SetPixelsStopsWhereTheBytesEnd) {
    Raster r(2, 2, false, 0xFF000000);
    // Four bytes fill one pixel of the four in the rectangle; the others keep their black.
    r.setPixels(r.rect(), QByteArray::fromHex("ffffffff"));
    EXPECT_EQ(r.getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(r.getPixel32(1, 0), 0xFF000000u);
}

TEST(RasterPixels, OpaqueRastersIgnoreAlphaAndSetPixelKeepsIt) {
    Raster opaque(1, 1, false, 0x00123456);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF123456u);
    Raster clear(1, 1, true, 0x80FFFFFF);
    clear.setPixel(0, 0, 0x000000);
    EXPECT_EQ(clear.getPixel32(0, 0), 0x80000000u);
    // Reading outside the raster gives 0 instead of failing.
    EXPECT_EQ(clear.getPixel32(5, 5), 0u);
}

TEST(RasterCompare, ReportsSizesThenPixels) {
    Raster a(3, 2), b(3, 2), wide(4, 2), tall(3, 3);
    EXPECT_EQ(a.compare(b), Raster::Difference::None);
    EXPECT_EQ(a.compare(wide), Raster::Difference::Width);
    EXPECT_EQ(a.compare(tall), Raster::Difference::Height);
    b.setPixel32(2, 1, 0xFFFFFFFE);
    EXPECT_EQ(a.compare(b), Raster::Difference::Pixels);
    // Equality goes by pixel values: the transparency flag differs here and does not count.
    EXPECT_TRUE(Raster(1, 1, false, 0xFF102030).equals(Raster(1, 1, true, 0xFF102030)));
}

TEST(RasterDraw, ColourTransformAppliesPerPixel) {
    rt::ColorTransform identity, tint, half, white;
    // The brush's tint: colour added to the tip, alpha scaled by the intensity.
    tint.redOffset = 200;
    // Over white, red comes to 200 * 0.5 + 127 = 227 (0xE3), while green and blue keep only the
    // 127 (0x7F) that shows through.
    tint.alphaMultiplier = 0.5;
    half.alphaMultiplier = 0.5;
    white.setColor(0xFFFFFF);
    struct Case {
        const char* name;
        rt::ColorTransform color;
        unsigned expected;
    } cases[] = {
        {"identity", identity, 0xFF000000},
        {"red tint at half alpha", tint, 0xFFE37F7F},
        {"half alpha", half, 0xFF7F7F7F},
        {"solid white", white, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        Raster tip(1, 1, true, 0xFF000000);
        Raster canvas(1, 1, false, 0xFFFFFFFF);
        canvas.draw(tip, {}, c.color);
        EXPECT_EQ(canvas.getPixel32(0, 0), c.expected) << c.name;
    }
}

// Colouring after an unsmoothed, turned and scaled draw gives the pixels of colouring while drawing:
// brush stamps rely on it to colour only the small stamp.
TEST(RasterDraw, ColouringInPlaceAfterAnUnsmoothedDrawEqualsColouringWhileDrawing) {
    Raster tip(37, 23, true, 0);
    unsigned seed = 7;
    for (int y = 0; y < tip.height(); ++y)
        for (int x = 0; x < tip.width(); ++x) {
            // A fixed seed gives the same scattered alphas on each run. The pixels stay black, so
            // alpha is the only thing that varies between them.
            seed = seed * 1664525u + 1013904223u;
            tip.setPixel32(x, y, (seed >> 24) << 24);
        }
    rt::ColorTransform color;
    color.setColor(0x3366CC);
    color.alphaMultiplier = 0.6;
    color.redMultiplier = 0.25;
    rt::Matrix matrix;
    // The calls apply in order: the middle of the 37 x 23 tip goes to the origin, is scaled and
    // turned there, and then moves to the middle of the 30 x 30 canvas.
    matrix.translate(-18.5, -11.5);
    matrix.scale(0.7, 0.7);
    matrix.rotate(2.1);
    matrix.translate(15, 15);
    Raster whileDrawing(30, 30, true, 0), afterwards(30, 30, true, 0);
    whileDrawing.draw(tip, matrix, color);
    afterwards.draw(tip, matrix);
    afterwards.colorTransform(afterwards.rect(), color);
    EXPECT_TRUE(afterwards.equals(whileDrawing));

    Raster part(2, 1, true, 0xFF000000);
    // The rectangle reaches past the raster and is cut to its one pixel at x = 1. There alpha
    // becomes 255 * 0.6 = 153 (0x99); the colour may be off by one from rounding at partial alpha.
    part.colorTransform({1, 0, 5, 5}, color);
    EXPECT_EQ(part.getPixel32(0, 0), 0xFF000000u) << "outside the rectangle";
    const unsigned coloured = part.getPixel32(1, 0);
    EXPECT_EQ(qAlpha(coloured), 0x99);
    EXPECT_NEAR(qRed(coloured), 0x33, 1);
    EXPECT_NEAR(qBlue(coloured), 0xCC, 1);
}

TEST(RasterDraw, MatrixAndClipPlaceTheSource) {
    Raster dot(1, 1, false, 0xFFFF0000);
    Raster canvas(4, 4, true, 0);
    rt::Matrix m;
    m.scale(2, 2);
    m.translate(1, 1);
    // Scaled by 2 and then moved by 1, the dot covers columns and rows 1 to 2. The clip ends
    // before row 2, so only row 1 is painted.
    canvas.draw(dot, m, {}, Rect{0, 0, 4, 2});
    const unsigned R = 0xFFFF0000, _ = 0;
    const unsigned expected[4][4] = {{_, _, _, _}, {_, R, R, _}, {_, _, _, _}, {_, _, _, _}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.getPixel32(x, y), expected[y][x]) << x << "," << y;
}

TEST(RasterLock, HoldsBackBumpsUntilUnlock) {
    Raster r(2, 2);
    r.lock();
    // Read once the raster exists and is locked, so that only the two writes below can move this
    // global count. Together they add a single step at unlock.
    auto before = rt::SceneRevision::current();
    r.setPixel32(0, 0, 0xFF000000);
    r.fill(0xFF00FF00);
    EXPECT_EQ(rt::SceneRevision::current(), before);
    r.unlock();
    EXPECT_EQ(rt::SceneRevision::current(), before + 1);
}

TEST(RasterLifetime, CloneIsIndependentAndDisposeIsHarmless) {
    Raster r(2, 2, true, 0xFF0000FF);
    auto copy = r.clone();
    r.setPixel32(0, 0, 0);
    EXPECT_EQ(copy->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_TRUE(copy->transparent());
    // After dispose the raster has no size. Writing to it, reading it and copying from or to it
    // must do nothing, and the clone must keep its pixels.
    r.dispose();
    r.fill(0xFFFFFFFF);
    r.setPixel32(0, 0, 1);
    r.copyPixels(*copy, copy->rect(), {0, 0});
    copy->copyPixels(r, {0, 0, 2, 2}, {0, 0});
    EXPECT_EQ(r.width(), 0);
    EXPECT_EQ(r.getPixel32(0, 0), 0u);
    EXPECT_TRUE(r.getPixels({0, 0, 2, 2}).isEmpty());
    EXPECT_EQ(copy->getPixel32(0, 0), 0xFF0000FFu);
}

TEST(RasterChanges, EachChangeTellsTheAreaItTouched) {
    Raster tip(6, 4, true, 0);
    tip.fillRect({1, 1, 3, 2}, 0xFF102030);
    Matrix twice;
    twice.scale(2, 2);
    // The 6 x 4 tip becomes 12 x 8 and spans x from 10.5 to 22.5. It touches columns 10 to 22,
    // hence the width of 13 in the scaled case.
    twice.translate(10.5, 20);
    const struct {
        const char* change;
        std::function<void(Raster&)> apply;
        QRect area; // empty when the raster no longer knows the area
        int spread; // how far past the area the answer may reach
    } cases[] = {
        {"fill a rectangle",
         [](Raster& r) {
             r.fillRect({3, 4, 5, 6}, 0xFF00FF00);
         },
         {3, 4, 5, 6},
         0},
        {"set a pixel", [](Raster& r) { r.setPixel32(7, 9, 0xFFFF0000); }, {7, 9, 1, 1}, 0},
        {"set pixels",
         [](Raster& r) {
             r.setPixels({2, 2, 2, 2}, QByteArray(16, '\x7f'));
         },
         {2, 2, 2, 2},
         0},
        {"copy",
         [&](Raster& r) {
             r.copyPixels(tip, tip.rect(), {30, 40});
         },
         {30, 40, 6, 4},
         0},
        {"stamp where the tip shows",
         [&](Raster& r) {
             // The visible part of the tip, {1, 1, 3, 2}, lands at (31, 41). The spread of 8 also
             // admits an answer that covers the whole 6 x 4 tip.
             r.copyPixels(tip, tip.rect(), {30, 40}, true);
         },
         {31, 41, 3, 2},
         8},
        {"draw scaled", [&](Raster& r) { r.draw(tip, twice); }, {10, 20, 13, 8}, 2},
        {"two stamps while locked",
         [&](Raster& r) {
             r.lock();
             r.copyPixels(tip, tip.rect(), {0, 0});
             // With the first copy at the origin, the second reaches x = 56 and y = 14. The area
             // is the bounds of both, since one unlock reports them together.
             r.copyPixels(tip, tip.rect(), {50, 10});
             r.unlock();
         },
         {0, 0, 56, 14},
         0},
        {"fill everything", [](Raster& r) { r.fill(0xFFFFFFFF); }, {}, 0},
        {"write through the image", [](Raster& r) { r.changed(); }, {}, 0},
    };
    for (const auto& c : cases) {
        Raster canvas(64, 48, false);
        const std::uint64_t before = canvas.revision();
        c.apply(canvas);
        const std::optional<QRegion> changes = canvas.changedSince(before);
        // No value means the area is unknown and a reader has to take the whole raster as changed.
        // That is not the same as an empty region, which means nothing changed.
        if (c.area.isEmpty()) {
            EXPECT_FALSE(changes) << c.change;
            continue;
        }
        ASSERT_TRUE(changes) << c.change;
        EXPECT_TRUE(changes->contains(c.area)) << c.change;
        EXPECT_TRUE(changes->subtracted(c.area.adjusted(-c.spread, -c.spread, c.spread, c.spread)).isEmpty())
            << c.change;
        EXPECT_TRUE(canvas.changedSince(canvas.revision())->isEmpty()) << c.change;
    }
}

TEST(RasterChanges, ALongRunOfChangesForgetsTheOldestButNotTheLatest) {
    Raster canvas(600, 2, false);
    const std::uint64_t start = canvas.revision();
    std::uint64_t late = 0;
    for (int x = 0; x < 600; ++x) {
        // Noted before column 590 is written, so the answer must span the last ten pixels, 590 to
        // 599, although the start has been forgotten by then.
        if (x == 590)
            late = canvas.revision();
        canvas.setPixel32(x, 0, 0xFF000000);
    }
    EXPECT_FALSE(canvas.changedSince(start));
    ASSERT_TRUE(canvas.changedSince(late));
    EXPECT_EQ(canvas.changedSince(late)->boundingRect(), QRect(590, 0, 10, 1));
}
