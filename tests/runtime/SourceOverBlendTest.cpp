#include "runtime/render/SourceOverBlend.h"
#include "runtime/render/Raster.h"

#include <QPainter>
#include <gtest/gtest.h>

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

// copyPixels with alpha merge takes the painter-free blend for small pictures: it must give the
// painter's pixels exactly, wherever the picture lands.
TEST(SourceOverBlend, MergingCopyGivesThePaintersPixelsWhereverTheStampLands) {
    struct Case {
        const char* name;
        int side;
        rt::Point corner;
    };
    const Case cases[] = {
        {"inside", 13, {5, 6}},
        {"over the top-left corner", 13, {-4, -7}},
        {"past the far edges", 13, {27, 25}},
        {"halves round upward", 13, {3.5, 2.49}},
        {"wholly outside", 13, {-20, 0}},
        {"beyond the painter threshold", 45, {-3, -2}},
    };
    for (bool opaque : {true, false})
        for (const Case& c : cases) {
            rt::Raster stamp(c.side, c.side, true, 0);
            scramble(stamp, 11, true);
            rt::Raster blended(32, 30, !opaque);
            scramble(blended, 5, !opaque);
            QImage painted = blended.image().copy();
            blended.copyPixels(stamp, stamp.rect(), c.corner, true);
            QPainter painter(&painted);
            painter.drawImage(QPoint(int(std::floor(c.corner.x + 0.5)), int(std::floor(c.corner.y + 0.5))),
                              stamp.image());
            painter.end();
            EXPECT_EQ(blended.image(), painted) << c.name << (opaque ? " on opaque" : " on transparent");
        }
}

TEST(SourceOverBlend, LeavesLargeOrUnpremultipliedPicturesToThePainter) {
    QImage target(64, 64, QImage::Format_RGB32);
    QImage big(41, 40, QImage::Format_ARGB32_Premultiplied);
    QImage plain(8, 8, QImage::Format_ARGB32);
    EXPECT_FALSE(rt::SourceOverBlend::blend(target, big, big.rect(), {0, 0}));
    EXPECT_FALSE(rt::SourceOverBlend::blend(target, plain, plain.rect(), {0, 0}));
    EXPECT_TRUE(rt::SourceOverBlend::blend(target, big, big.rect(), {30, 30}))
        << "only the part inside counts";
}
