#include "runtime/render/HairlineStroke.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using rt::HairlineStroke;

namespace {

constexpr int kSide = 40;

QImage blank() {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFFFFFFFF);
    return image;
}

QPen pen(Qt::PenCapStyle caps = Qt::RoundCap) {
    return QPen(QColor(0, 0, 0, 255), 0, Qt::SolidLine, caps, Qt::RoundJoin);
}

QImage stroked(const QPainterPath& path, const QPen& with, const std::function<void(QPainter&)>& setup = {}) {
    QImage image = blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (setup)
        setup(painter);
    HairlineStroke::stroke(painter, path, with);
    return image;
}

// How dark the pixel is, 0 for white and 255 for black.
int ink(const QImage& image, int x, int y) {
    return 255 - qGray(image.pixel(x, y));
}

QPainterPath line(QPointF a, QPointF b) {
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

} // namespace

// A black line one pixel thick: its share of each pixel is the length of it along the major axis,
// split across the axis between the two pixels the centre line passes between.
TEST(HairlineStroke, CoversOnePixelAcrossWithHalfPixelCaps) {
    const struct {
        const char* what;
        QPainterPath path;
        Qt::PenCapStyle caps;
        QPoint pixel;
        int expected;
    } cases[] = {
        {"inside a row", line({5, 10.5}, {15, 10.5}), Qt::RoundCap, {8, 10}, 255},
        {"a row above stays clear", line({5, 10.5}, {15, 10.5}), Qt::RoundCap, {8, 9}, 0},
        {"between two rows, half each", line({5, 10}, {15, 10}), Qt::RoundCap, {8, 9}, 128},
        {"a cap reaches half a pixel on", line({5, 10.5}, {15, 10.5}), Qt::RoundCap, {4, 10}, 128},
        {"a flat cap does not", line({5, 10.5}, {15, 10.5}), Qt::FlatCap, {4, 10}, 0},
        {"a column of a steep line", line({20.5, 2}, {20.5, 30}), Qt::SquareCap, {20, 15}, 255},
        {"a diagonal splits at its middle", line({2, 2}, {30, 30}), Qt::RoundCap, {14, 14}, 255},
        {"a line of no length is no line", line({30.5, 30.5}, {30.5, 30.5}), Qt::RoundCap, {30, 30}, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ink(stroked(c.path, pen(c.caps)), c.pixel.x(), c.pixel.y()), c.expected, 2) << c.what;
}

// Segments that meet share the pixel without a dark spot, a closed ring has no caps to overlap, and
// lines that cross blend twice, as the raster engine's cosmetic lines do.
TEST(HairlineStroke, JoinsWithoutSpotsAndBlendsCrossingsTwice) {
    QPainterPath broken(QPointF(5, 10.5));
    broken.lineTo(12.25, 10.5);
    broken.lineTo(20, 10.5);
    const QImage joined = stroked(broken, pen(), {});
    EXPECT_EQ(ink(joined, 11, 10), 255);
    EXPECT_GT(ink(joined, 12, 10), 192) << "the two shares of the pixel where they meet";

    QPainterPath ring;
    ring.addEllipse(QPointF(20, 20), 12, 12);
    const QImage round = stroked(ring, pen());
    const QPointF start = ring.elementAt(0);
    EXPECT_LT(ink(round, int(start.x()), int(start.y())), 255) << "no cap where the ring closes";

    QPainterPath cross = line({5, 20.5}, {35, 20.5});
    cross.addPath(line({20.5, 5}, {20.5, 35}));
    QPen grey(QColor(0, 0, 0, 128), 0);
    const QImage crossed = stroked(cross, grey);
    EXPECT_GT(ink(crossed, 20, 20), ink(crossed, 10, 20) + 40);
}

// Outline far outside the picture draws only what falls inside, and outline beyond the reals nothing.
TEST(HairlineStroke, KeepsToThePicture) {
    QPainterPath path = line({-1e12, 20.5}, {1e12, 20.5});
    path.addPath(line({-50, -50}, {-10, -20}));
    path.addPath(line({10.5, -1e100}, {10.5, 1e100}));
    const QImage image = stroked(path, pen());
    EXPECT_EQ(ink(image, 0, 20), 255);
    EXPECT_EQ(ink(image, kSide - 1, 20), 255);
    EXPECT_EQ(ink(image, 10, 0), 255);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (x != 10 && y != 20) {
                ASSERT_EQ(ink(image, x, y), 0) << x << ", " << y;
            }
    const QImage overflowing =
        stroked(line({1e100, 1}, {-1e100, 2}), pen(), [](QPainter& p) { p.scale(1e250, 1e250); });
    EXPECT_EQ(overflowing, blank()) << "a line that overflows to infinity is dropped";
}

// Lines on the picture's edges, half in and half out, with a guard row of memory above and below
// the picture: only the half inside is blended, wherever the other half would fall in memory.
TEST(HairlineStroke, BlendsNothingBeyondAnEdge) {
    std::vector<quint32> memory(std::size_t(kSide + 2) * kSide, 0xFFFFFFFF);
    QImage picture(reinterpret_cast<uchar*>(memory.data() + kSide), kSide, kSide, kSide * 4,
                   QImage::Format_ARGB32_Premultiplied);
    QPainterPath edges = line({5, 0}, {15, 0});
    edges.addPath(line({5, kSide}, {15, kSide}));
    edges.addPath(line({0, 5}, {0, 15}));
    edges.addPath(line({kSide, 25}, {kSide, 35}));
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        HairlineStroke::stroke(painter, edges, pen(Qt::FlatCap));
    }
    for (const QPoint inside : {QPoint(8, 0), QPoint(8, kSide - 1), QPoint(0, 8), QPoint(kSide - 1, 30)})
        EXPECT_EQ(ink(picture, inside.x(), inside.y()), 128) << inside.x() << ", " << inside.y();
    for (const QPoint across : {QPoint(kSide - 1, 7), QPoint(0, 31)})
        EXPECT_EQ(ink(picture, across.x(), across.y()), 0) << "the next row's end " << across.x() << ", " << across.y();
    for (int x = 0; x < kSide; ++x) {
        EXPECT_EQ(memory[std::size_t(x)], 0xFFFFFFFF) << "above, " << x;
        EXPECT_EQ(memory[std::size_t(kSide + 1) * kSide + std::size_t(x)], 0xFFFFFFFF) << "below, " << x;
    }
}

// Where the painter holds a state the blend does not reproduce, the painter strokes the path.
TEST(HairlineStroke, LeavesOtherPainterStatesToThePainter) {
    QPainterPath path = line({3, 4}, {33, 27});
    path.quadTo(10, 40, 36, 36);
    const std::function<void(QPainter&)> states[] = {
        [](QPainter& p) { p.setClipRect(5, 5, 20, 20); },
        [](QPainter& p) { p.setOpacity(0.5); },
        [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing, false); },
        [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); },
    };
    for (const auto& state : states) {
        QImage expected = blank();
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        state(painter);
        painter.strokePath(path, pen());
        painter.end();
        EXPECT_EQ(stroked(path, pen(), state), expected);
    }
}

// The look of the raster engine's cosmetic pen: about as much ink, in the same places.
TEST(HairlineStroke, DrawsAboutWhatACosmeticPenDraws) {
    QPainterPath fan;
    for (int i = 0; i < 16; ++i) {
        const double angle = i * 3.14159265358979 / 8;
        fan.moveTo(20.3, 20.6);
        fan.lineTo(20.3 + 18 * std::cos(angle), 20.6 + 18 * std::sin(angle));
    }
    fan.addEllipse(QPointF(20, 20), 7.5, 7.5);
    const QPen translucent(QColor(20, 40, 160, 90), 0);
    QImage painter = blank();
    QPainter qt(&painter);
    qt.setRenderHint(QPainter::Antialiasing);
    qt.strokePath(fan, translucent);
    qt.end();
    const QImage ours = stroked(fan, translucent);
    double inkOurs = 0, inkPainter = 0, apart = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            inkOurs += ink(ours, x, y);
            inkPainter += ink(painter, x, y);
            apart += std::abs(ink(ours, x, y) - ink(painter, x, y));
        }
    EXPECT_NEAR(inkOurs / inkPainter, 1, 0.05);
    EXPECT_LT(apart / inkPainter, 0.35);
}
