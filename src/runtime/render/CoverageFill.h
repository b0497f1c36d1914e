#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <array>
#include <vector>

class QPainter;
class QPainterPath;
class QTransform;

namespace rt {

// Fills a path antialiased under the nonzero rule with the coverage QPainter's raster engine
// computes (the signed area under each pixel, its magnitude clamped to one), in time linear in the
// outline's length plus the area it spans. The raster engine walks its whole outline again for every
// band of cells that fits its memory pool, so a long, heavily self-overlapping outline such as a wide
// stroke costs it many times more. Here the signed area is accumulated into a dense buffer:
//  1. the path is flattened into device-space edges, cut at the area's sides and filed under the
//     bands of rows they cross;
//  2. per band, each edge adds to the cells of the rows it crosses the change in coverage it makes
//     from one pixel to the next;
//  3. a running sum along each row turns those changes into coverage, and coverage into the colour;
//  4. the band is composited run by run straight into the picture, or, under a clip or an opacity,
//     as an image through the painter.
// The same path and painter state always give the same pixels.
class CoverageFill {
public:
    // Fills path, in the painter's logical coordinates, with color; where the painter's state is
    // one the accumulation does not reproduce, QPainter::fillPath does the fill.
    static void fill(QPainter& painter, const QPainterPath& path, const QColor& color);

private:
    // A piece of outline in device pixels from its top to its bottom; winding is +1 or -1.
    struct Edge {
        double x0, y0, x1, y1;
        int winding;
        double xAt(double y) const { return x0 + (y - y0) * (x1 - x0) / (y1 - y0); }
    };
    struct Span {
        int left, right;
    };

    explicit CoverageFill(const QRect& area);

    static bool applies(const QPainter& painter, const QPainterPath& path);
    static QRect deviceArea(const QPainter& painter);

    void addPath(const QPainterPath& path, const QTransform& world);
    void addCubic(const std::array<QPointF, 4>& controls, int splits);
    void addEdge(QPointF a, QPointF b);
    void fileEdge(QPointF a, QPointF b);
    void paint(QPainter& painter, const QColor& color);
    Span accumulate(int band, int rows);
    void addRow(float* cells, double xa, double xb, double height, Span& touched) const;
    static QImage* directTarget(QPainter& painter);
    void composite(QPainter& painter, int top, int rows, Span span, const unsigned* shades);

    QRect area_;
    std::vector<Edge> edges_;
    std::vector<std::vector<std::size_t>> bands_;
    std::vector<float> cells_;
    QImage image_;
};

} // namespace rt
