#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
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
//     as an image through the painter; or its signed areas are added to a sum kept elsewhere.
// The same path and painter state always give the same pixels.
class CoverageFill {
public:
    // A colour scaled by each coverage 0..255, premultiplied and rounded as the raster engine does.
    using Shades = std::array<unsigned, 256>;

    // Fills path, in the painter's logical coordinates, with color; where the painter's state is
    // one the accumulation does not reproduce, QPainter::fillPath does the fill.
    static void fill(QPainter& painter, const QPainterPath& path, const QColor& color);
    // Gives the values of row y of a sum.
    using RowOf = std::function<float*(int y)>;

    // Where the two sums of size that addSums adds to keep their rows.
    struct Sums {
        RowOf areas, windings;
    };

    // Adds weight times the signed area path (in pixels of the sums) covers of each pixel to the
    // areas, as fill accumulates it: a path's fill shows coverageOf(area) in each pixel, so outlines
    // that add up to one path's outline add up to its pixels. Adds weight times the winding number at
    // each pixel's centre, where a fill without antialiasing samples the path, to the windings: a
    // centre on an edge lies inside when the inside is above it or to its left. The path's edges are
    // filed once for both. Returns the pixels the areas reached.
    static QRect addSums(const QPainterPath& path, float weight, QSize size, const Sums& sums);
    // The coverage 0..255 fill gives a pixel of signed area sum.
    static int coverageOf(float sum) { return std::min(int(std::fabs(sum) * 256), 255); }
    // What fill composites for each coverage of color.
    static Shades shades(const QColor& color);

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
    static QRect reach(const QPainterPath& path, const QTransform& world);

    void addPath(const QPainterPath& path, const QTransform& world);
    void addCubic(const std::array<QPointF, 4>& controls, int splits);
    void addEdge(QPointF a, QPointF b);
    void fileEdge(QPointF a, QPointF b);
    void paint(QPainter& painter, const QColor& color);
    // Fills the band's cells with the changes of coverage (accumulate) or of winding at the centres
    // (sampleCentres) along its rows; returns the cells it touched.
    Span accumulate(int band, int rows);
    Span sampleCentres(int band, int rows);
    void addRow(float* cells, double xa, double xb, double height, Span& touched) const;
    // Calls run(from, to, area) for each run of one signed area in row y of the band, within span.
    template <typename Run> void runs(int y, Span span, Run&& run) const;
    static QImage* directTarget(QPainter& painter);
    // Blends the band's rows straight into direct, or, when that is null, through the painter.
    void composite(QPainter& painter, QImage* direct, int top, int rows, Span span, const Shades& shades);
    QRect addBand(const RowOf& rowOf, float weight, int top, int rows, Span span) const;

    QRect area_;
    std::vector<Edge> edges_;
    std::vector<std::vector<std::size_t>> bands_;
    std::vector<float> cells_;
    QImage image_;
};

} // namespace rt
