#pragma once

#include <QPointF>
#include <QtGlobal>
#include <array>
#include <vector>

class QImage;
class QPainter;
class QPainterPath;
class QPen;
class QTransform;

namespace rt {

// Strokes a path with antialiased lines one device pixel wide, as a cosmetic pen does, blending
// straight into the picture. The raster engine hands the blending of a long steep line to its thread
// pool in pieces, and waking the threads costs more than the blending.
//
// Each segment is walked along its major axis a pixel at a time; the segment's length within that
// pixel is split between the two pixels across the axis that its centre line passes between, so a
// line is one pixel thick at any slope. Segments of one subpath meet without a dark spot, each
// covering only its own length of the pixel they share. The ends of an open subpath reach
// half a pixel further unless the caps are flat, so a line of no length shows as a dot. Curves are cut
// into chords that stray from them by at most a quarter pixel. Lines that cross blend twice, as the
// raster engine's do.
class HairlineStroke {
public:
    // Strokes path, in the painter's logical coordinates, with pen, which must be cosmetic; where the
    // painter's state or the pen is one this does not reproduce, QPainter::strokePath does the work.
    static void stroke(QPainter& painter, const QPainterPath& path, const QPen& pen);

private:
    struct Axes {
        bool xMajor;
        double extentU, extentV;
    };
    // How far apart in memory neighbouring pixels along and across the walk lie.
    struct Run {
        Axes axes;
        qsizetype majorStep, minorStep;
    };

    HairlineStroke(QImage& target, quint32 premultiplied, bool caps);

    static QImage* directTarget(QPainter& painter, const QPen& pen);
    void addPath(const QPainterPath& path, const QTransform& world);
    void addCubic(QPointF a, QPointF b, QPointF c, QPointF d);
    void strokePolyline();
    void segment(QPointF a, QPointF b, bool capStart, bool capEnd);
    void walk(const Axes& axes, double u0, double v0, double u1, double v1);
    // Inline, as what a walk does at each pixel.
    [[gnu::always_inline]] inline void pixelPair(const Run& run, int u, int v, int upper, int lower);
    [[gnu::always_inline]] inline void blend(quint32& pixel, int coverage) const;
    // Both coverages above 0.
    [[gnu::always_inline]] inline void blendPair(quint32& first, quint32& second, int firstCoverage,
                                                 int secondCoverage) const;

    quint32* bits_;
    qsizetype stride_;
    int width_, height_;
    bool caps_;
    // The premultiplied pen colour at each coverage.
    const std::array<quint32, 256>& shades_;
    std::vector<QPointF> polyline_;
};

} // namespace rt
