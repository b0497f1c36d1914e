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

// copyPixels with alpha merge takes the painter-free blend of the visible part: it must give the
// painter's pixels exactly, wherever the picture lands.
TEST(SourceOverBlend, MergingCopyGivesThePaintersPixelsWhereverTheStampLands) {
    struct Case {
        const char* name;
        int side;
        rt::Point corner;
        int clearBorder;
    };
    const Case cases[] = {
        {"inside", 13, {5, 6}, 0},
        {"over the top-left corner", 13, {-4, -7}, 0},
        {"past the far edges", 13, {27, 25}, 0},
        {"halves round upward", 13, {3.5, 2.49}, 0},
        {"wholly outside", 13, {-20, 0}, 0},
        {"larger than the target", 45, {-3, -2}, 0},
        {"clear borders inside", 17, {4.5, 3}, 5},
        {"clear borders over the edge", 17, {-6, 20}, 3},
        {"clear all over", 10, {2, 2}, 5},
    };
    for (bool opaque : {true, false})
        for (const Case& c : cases) {
            // The scrambled pixels inside a frame of clear ones.
            rt::Raster visible(c.side - 2 * c.clearBorder, c.side - 2 * c.clearBorder, true, 0);
            scramble(visible, 11, true);
            rt::Raster stamp(c.side, c.side, true, 0);
            stamp.copyPixels(visible, visible.rect(), {double(c.clearBorder), double(c.clearBorder)});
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

// The smallest stamps, whose rows are shorter than one step of the widest blend, at corners between
// pixels on either side of the halves and over the edges: the painter's pixels too.
TEST(SourceOverBlend, SmallStampsGiveThePaintersPixelsAtEveryFractionOfAPixel) {
    const rt::Point corners[] = {{3, 4}, {3.25, 4.75}, {2.5, 5.5}, {6.49, 1.51}, {-0.5, -1.25}, {-2.75, 9.5}};
    for (bool opaque : {true, false})
        for (int side = 1; side <= 12; ++side)
            for (const rt::Point corner : corners) {
                rt::Raster stamp(side, side, true, 0);
                scramble(stamp, unsigned(side), true);
                rt::Raster blended(14, 16, !opaque);
                scramble(blended, 7, !opaque);
                QImage painted = blended.image().copy();
                blended.copyPixels(stamp, stamp.rect(), corner, true);
                QPainter painter(&painted);
                painter.drawImage(QPoint(int(std::floor(corner.x + 0.5)), int(std::floor(corner.y + 0.5))),
                                  stamp.image());
                painter.end();
                EXPECT_EQ(blended.image(), painted)
                    << side << " wide at " << corner.x << ", " << corner.y << (opaque ? " on opaque" : "");
            }
}

TEST(SourceOverBlend, BlendsPremultipliedPicturesOfAnySizeAndLeavesOthersToThePainter) {
    QImage target(64, 64, QImage::Format_RGB32);
    QImage big(200, 150, QImage::Format_ARGB32_Premultiplied);
    big.fill(0);
    QImage plain(8, 8, QImage::Format_ARGB32);
    EXPECT_TRUE(rt::SourceOverBlend::blend(target, big, big.rect(), {-10, -10}));
    EXPECT_FALSE(rt::SourceOverBlend::blend(target, plain, plain.rect(), {0, 0}));
}
