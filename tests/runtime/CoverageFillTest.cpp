#include "runtime/render/CoverageFill.h"

#include "Pictures.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using rt::CoverageFill;
using velmora::testing::largestChannelDifference;

namespace {

constexpr int side = 120;

// Sets up a painter as a case wants it before the fill.
using PainterSetup = std::function<void(QPainter&)>;

QPainterPath strokeOutline(const QPainterPath& path, double width, Qt::PenCapStyle cap,
                           Qt::PenJoinStyle join) {
    QPainterPathStroker stroker(QPen(Qt::black, width, Qt::SolidLine, cap, join));
    return stroker.createStroke(path);
}

// A wide round-joined zigzag that runs back over itself several times.
QPainterPath zigzag() {
    QPainterPath path(QPointF(10, 20));
    for (int i = 1; i <= 12; ++i)
        path.lineTo(10 + (i % 4) * 30, 20 + std::fmod(i * 37.0, 80));
    return strokeOutline(path, 23.5, Qt::RoundCap, Qt::RoundJoin);
}

// A miter-joined stroke with a curve, reaching past every side of the picture.
QPainterPath overTheEdges() {
    QPainterPath path(QPointF(-40, 30));
    path.lineTo(90, 150);
    path.lineTo(170, 10);
    path.quadTo(60, -50, 40, 100);
    return strokeOutline(path, 15.3, Qt::SquareCap, Qt::MiterJoin);
}

QImage painted(const QPainterPath& path, const QColor& color, const PainterSetup& setup, bool ours) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFFF0E8D0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    setup(painter);
    if (ours)
        CoverageFill::fill(painter, path, color);
    else
        painter.fillPath(path, color);
    return image;
}

} // namespace

// The raster engine rounds coordinates to 1/64 pixel and areas to 1/256, so a few levels of
// difference on edge pixels are expected; a misplaced edge or lost winding shows as far more.
TEST(CoverageFill, CoversWhatTheRasterEngineCovers) {
    struct Case {
        const char* name;
        QPainterPath path;
        QColor color;
        PainterSetup setup;
    } cases[] = {
        {"self-overlapping round stroke, translucent", zigzag(), QColor(30, 60, 200, 128), [](QPainter&) {}},
        {"self-overlapping round stroke, opaque", zigzag(), QColor(200, 20, 20), [](QPainter&) {}},
        {"past every side, rotated and scaled", overTheEdges(), QColor(0, 0, 0, 200),
         [](QPainter& p) { p.translate(7.3, -3.1), p.rotate(14), p.scale(1.2, 0.8); }},
        {"clipped, at half opacity", zigzag(), QColor(10, 120, 40),
         [](QPainter& p) { p.setClipRect(25, 15, 60, 70), p.setOpacity(0.5); }},
        {"a circle on a fractional centre",
         [] {
             QPainterPath circle;
             circle.addEllipse(QPointF(60.3, 59.7), 41.2, 41.2);
             return circle;
         }(),
         QColor(90, 0, 90, 90), [](QPainter&) {}},
    };
    for (const auto& c : cases) {
        QImage expected = painted(c.path, c.color, c.setup, false);
        QImage actual = painted(c.path, c.color, c.setup, true);
        EXPECT_LE(largestChannelDifference(expected, actual), 6) << c.name;
    }
}

// Unclipped, the fill blends run by run straight into the picture; a clip over the whole picture
// sends the same bands through the painter as pictures. Replay relies on both giving one result.
TEST(CoverageFill, FillingStraightIntoThePictureGivesThePixelsOfTheBandsBlendedByThePainter) {
    const struct {
        const char* name;
        QPainterPath path;
        QColor color;
    } cases[] = {
        {"translucent", zigzag(), QColor(30, 60, 200, 128)},
        {"opaque", zigzag(), QColor(200, 20, 20)},
        {"past every side", overTheEdges(), QColor(0, 0, 0, 250)},
    };
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
        for (const auto& c : cases) {
            QImage straight(side, side, format), through(side, side, format);
            for (QImage* image : {&straight, &through}) {
                image->fill(QColor(240, 232, 208, 192));
                QPainter painter(image);
                painter.setRenderHint(QPainter::Antialiasing);
                if (image == &through)
                    painter.setClipRect(image->rect());
                CoverageFill::fill(painter, c.path, c.color);
            }
            EXPECT_EQ(straight, through) << c.name << " in format " << format;
        }
}

TEST(CoverageFill, PainterStatesItDoesNotReproduceAreLeftToThePainter) {
    struct Case {
        const char* name;
        PainterSetup setup;
    } cases[] = {
        {"without antialiasing", [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing, false); }},
        {"replacing instead of blending",
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Source); }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(painted(zigzag(), QColor(30, 60, 200, 128), c.setup, true),
                  painted(zigzag(), QColor(30, 60, 200, 128), c.setup, false))
            << c.name;
}
