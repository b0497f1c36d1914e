/*
 * Compares StampCompositor::composite with Raster::copyPixels, pixel for pixel. Each case fills
 * two canvases from the same seed and puts the same stamp on one by each route, so the painter is
 * the reference and no expected colours are written down.
 */
#include "app/tools/brushtool/StampCompositor.h"

#include <gtest/gtest.h>

using velmora::tools::brushtool::StampCompositor;

namespace {

// Pixels of every alpha and colour from a fixed seed; the canvas opaque, the stamp premultiplied.
void scramble(rt::Raster& raster, unsigned seed, bool withAlpha) {
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const unsigned alpha = withAlpha ? (seed >> 24) % 4 * 85 + (seed >> 8) % 2 : 255;
            raster.setPixel32(x, y, (alpha << 24) | (seed & 0xFFFFFF));
        }
}

} // namespace

TEST(StampCompositor, BlendsAsThePainterDoesWhereverTheStampLands) {
    struct Case {
        const char* name;
        int side;
        rt::Point corner;
    };
    // The canvas is 32 by 30. Corner (-4, -7) leaves 9 by 6 pixels of the 13 px stamp visible,
    // (27, 25) leaves 5 by 5, and (3.5, 2.49) lands on (4, 2). The 45 px stamp covers the canvas
    // completely.
    const Case cases[] = {
        {"inside", 13, {5, 6}},
        {"over the top-left corner", 13, {-4, -7}},
        {"past the far edges", 13, {27, 25}},
        {"halves round upward", 13, {3.5, 2.49}},
        {"wholly outside", 13, {-20, 0}},
        {"beyond the painter threshold", 45, {-3, -2}},
    };
    for (const Case& c : cases) {
        rt::Raster stamp(c.side, c.side, true, 0);
        scramble(stamp, 11, true);
        rt::Raster blended(32, 30, false), painted(32, 30, false);
        scramble(blended, 5, false);
        scramble(painted, 5, false);
        StampCompositor::composite(blended, stamp, c.corner);
        painted.copyPixels(stamp, stamp.rect(), c.corner, true);
        EXPECT_TRUE(blended.equals(painted)) << c.name;
    }
}
