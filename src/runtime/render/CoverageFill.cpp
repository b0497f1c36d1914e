#include "runtime/render/CoverageFill.h"

#include "runtime/render/SourceOverBlend.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace rt {

namespace {

// Rows per band: enough to amortise a composite, few enough that a band's cells stay in cache.
constexpr int bandRows = 64;

// The integral from 0 to v of min(max(s, 0), 1): how much of the pixels up to v an edge crossing at
// 0 covers when coverage rises from nothing to full across one pixel.
double ramp(double v) {
    return v <= 0 ? 0 : v < 1 ? v * v / 2 : v - 0.5;
}

// The premultiplied colour scaled by coverage, rounded as the raster engine rounds it.
unsigned shade(QRgb premultiplied, unsigned coverage) {
    unsigned out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        unsigned v = ((premultiplied >> shift) & 0xFF) * coverage;
        out |= ((v + (v >> 8) + 0x80) >> 8) << shift;
    }
    return out;
}

// How far a flattened curve may stray from its chord, and how often a curve may be halved.
constexpr double flatness = 0.25;
constexpr int maxSplits = 9;

// The first cell from `from` on that holds a change, or `end`. Cells are tested by their bits, four at
// a time, as most of a band holds none: a negative zero counts as a change, which only splits a run
// without changing its colour.
int nextChange(const float* cells, int from, int end) {
    static_assert(sizeof(float) == 4);
    while (from + 4 <= end) {
        std::uint64_t low, high;
        std::memcpy(&low, cells + from, 8);
        std::memcpy(&high, cells + from + 2, 8);
        if ((low | high) != 0)
            break;
        from += 4;
    }
    while (from < end && cells[from] == 0)
        ++from;
    return from;
}

QPointF lerp(QPointF a, QPointF b, double t) {
    return a + (b - a) * t;
}

double cross(QPointF a, QPointF b) {
    return a.x() * b.y() - a.y() * b.x();
}

} // namespace

void CoverageFill::fill(QPainter& painter, const QPainterPath& path, const QColor& color) {
    if (!applies(painter, path)) {
        painter.fillPath(path, color);
        return;
    }
    const QTransform& world = painter.worldTransform();
    QRect area = deviceArea(painter) & reach(path, world);
    if (area.isEmpty())
        return;
    CoverageFill coverage(area);
    coverage.addPath(path, world);
    coverage.paint(painter, color);
}

QRect CoverageFill::addSums(const QPainterPath& path, float weight, QSize size, const Sums& sums) {
    QRect area = QRect(QPoint(), size) & reach(path, QTransform());
    if (area.isEmpty())
        return {};
    CoverageFill coverage(area);
    coverage.addPath(path, QTransform());
    QRect reached;
    for (std::size_t band = 0; band < coverage.bands_.size(); ++band) {
        if (coverage.bands_[band].empty())
            continue;
        int top = int(band) * bandRows, rows = std::min(bandRows, area.height() - top);
        if (Span centres = coverage.sampleCentres(int(band), rows); centres.left <= centres.right)
            coverage.addBand(sums.windings, weight, top, rows, centres);
        if (Span touched = coverage.accumulate(int(band), rows); touched.left <= touched.right)
            reached |= coverage.addBand(sums.areas, weight, top, rows, touched);
    }
    return reached;
}

CoverageFill::Shades CoverageFill::shades(const QColor& color) {
    Shades shades;
    QRgb premultiplied = qPremultiply(color.rgba());
    for (unsigned coverage = 0; coverage < 256; ++coverage)
        shades[coverage] = shade(premultiplied, coverage);
    return shades;
}

QRect CoverageFill::reach(const QPainterPath& path, const QTransform& world) {
    return world.mapRect(path.controlPointRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
}

// Other engines keep vectors, and other composition modes would touch the pixels left uncovered.
bool CoverageFill::applies(const QPainter& painter, const QPainterPath& path) {
    const QPaintDevice* device = painter.device();
    return device && painter.paintEngine()->type() == QPaintEngine::Raster &&
           painter.testRenderHint(QPainter::Antialiasing) &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           path.fillRule() == Qt::WindingFill && device->devicePixelRatio() == 1 &&
           painter.deviceTransform() == painter.worldTransform();
}

QRect CoverageFill::deviceArea(const QPainter& painter) {
    QRect area(0, 0, painter.device()->width(), painter.device()->height());
    if (painter.hasClipping())
        area &= painter.worldTransform().mapRect(painter.clipBoundingRect()).toAlignedRect();
    return area;
}

CoverageFill::CoverageFill(const QRect& area)
    : area_(area), bands_(std::size_t((area.height() + bandRows - 1) / bandRows)) {}

// Each subpath is closed for filling, as the raster engine closes it.
void CoverageFill::addPath(const QPainterPath& path, const QTransform& world) {
    QPointF start, pen;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        QPointF p = world.map(QPointF(e));
        if (e.isMoveTo()) {
            addEdge(pen, start);
            start = p;
        } else if (e.isLineTo()) {
            addEdge(pen, p);
        } else {
            p = world.map(QPointF(path.elementAt(i + 2)));
            addCubic({pen, world.map(QPointF(e)), world.map(QPointF(path.elementAt(i + 1))), p}, maxSplits);
            i += 2;
        }
        pen = p;
    }
    addEdge(pen, start);
}

// Split in halves until the control points lie within a quarter pixel of the chord, as the raster
// engine flattens, so that curved outlines land on the same pixels.
void CoverageFill::addCubic(const std::array<QPointF, 4>& c, int splits) {
    QPointF chord = c[3] - c[0];
    double length = std::abs(chord.x()) + std::abs(chord.y()), off;
    if (length > 1) {
        off = std::abs(cross(chord, c[0] - c[1])) + std::abs(cross(chord, c[0] - c[2]));
    } else {
        off = (c[0] - c[1]).manhattanLength() + (c[0] - c[2]).manhattanLength();
        length = 1;
    }
    if (off < flatness * length || splits == 0) {
        addEdge(c[0], c[3]);
        return;
    }
    QPointF ab = (c[0] + c[1]) / 2, bc = (c[1] + c[2]) / 2, cd = (c[2] + c[3]) / 2;
    QPointF abc = (ab + bc) / 2, bcd = (bc + cd) / 2, middle = (abc + bcd) / 2;
    addCubic({c[0], ab, abc, middle}, splits - 1);
    addCubic({middle, bcd, cd, c[3]}, splits - 1);
}

// Outline beyond a side of the area still winds the pixels inside, so it is cut there and laid along
// that side instead of dropped.
void CoverageFill::addEdge(QPointF a, QPointF b) {
    if (a.y() == b.y())
        return;
    const double left = area_.left(), right = area_.right() + 1.0;
    std::array<double, 4> cuts{0, 1, 1, 1};
    int count = 1;
    for (double side : {left, right}) {
        double t = (side - a.x()) / (b.x() - a.x());
        if (t > 0 && t < 1)
            cuts[std::size_t(count++)] = t;
    }
    if (cuts[1] > cuts[2])
        std::swap(cuts[1], cuts[2]);
    for (int i = 0; i < count; ++i) {
        QPointF p = lerp(a, b, cuts[std::size_t(i)]), q = lerp(a, b, cuts[std::size_t(i) + 1]);
        double middle = (p.x() + q.x()) / 2;
        bool outside = middle < left || middle > right;
        p.setX(outside ? (middle < left ? left : right) : std::clamp(p.x(), left, right));
        q.setX(outside ? p.x() : std::clamp(q.x(), left, right));
        fileEdge(p - area_.topLeft(), q - area_.topLeft());
    }
}

void CoverageFill::fileEdge(QPointF a, QPointF b) {
    int winding = a.y() < b.y() ? 1 : -1;
    if (winding < 0)
        std::swap(a, b);
    if (b.y() <= 0 || a.y() >= area_.height() || a.y() == b.y())
        return;
    edges_.push_back({a.x(), a.y(), b.x(), b.y(), winding});
    int first = int(std::max(a.y(), 0.0)) / bandRows;
    int last = int(std::min(b.y(), double(area_.height() - 1))) / bandRows;
    for (int band = first; band <= last; ++band)
        bands_[std::size_t(band)].push_back(edges_.size() - 1);
}

void CoverageFill::paint(QPainter& painter, const QColor& color) {
    const Shades shades = CoverageFill::shades(color);
    // Bands go through a picture only when they cannot be blended straight into the target.
    QImage* direct = directTarget(painter);
    if (!direct)
        image_ = QImage(area_.width(), bandRows, QImage::Format_ARGB32_Premultiplied);
    QTransform world = painter.worldTransform();
    painter.setWorldTransform(QTransform());
    for (std::size_t band = 0; band < bands_.size(); ++band) {
        if (bands_[band].empty())
            continue;
        int top = int(band) * bandRows, rows = std::min(bandRows, area_.height() - top);
        Span touched = accumulate(int(band), rows);
        if (touched.left <= touched.right)
            composite(painter, direct, top, rows, touched, shades);
    }
    painter.setWorldTransform(world);
}

// Rows of the band are cut where the edge enters and leaves each one; rounding in between must not
// carry a crossing off the cells.
CoverageFill::Span CoverageFill::accumulate(int band, int rows) {
    const int stride = area_.width() + 2, top = band * bandRows;
    const double right = area_.width();
    cells_.assign(std::size_t(stride) * std::size_t(rows), 0.0f);
    Span touched{INT_MAX, INT_MIN};
    for (std::size_t index : bands_[std::size_t(band)]) {
        const Edge& e = edges_[index];
        double from = std::max(e.y0, double(top)), to = std::min(e.y1, double(top + rows));
        for (int row = int(std::floor(from)); row < to; ++row) {
            double y0 = std::max(double(row), from), y1 = std::min(row + 1.0, to);
            if (y1 > y0)
                addRow(&cells_[std::size_t(row - top) * std::size_t(stride)],
                       std::clamp(e.xAt(y0), 0.0, right), std::clamp(e.xAt(y1), 0.0, right),
                       (y1 - y0) * e.winding, touched);
        }
    }
    touched.right = std::min(touched.right, area_.width() - 1);
    return touched;
}

// An edge from y0 to y1 crosses the centres of the rows with y0 < y + 0.5 <= y1, and winds the
// pixels of such a row whose centre lies right of the crossing.
CoverageFill::Span CoverageFill::sampleCentres(int band, int rows) {
    const int stride = area_.width() + 2, top = band * bandRows;
    cells_.assign(std::size_t(stride) * std::size_t(rows), 0.0f);
    Span touched{INT_MAX, INT_MIN};
    for (std::size_t index : bands_[std::size_t(band)]) {
        const Edge& e = edges_[index];
        const int first = std::max(top, int(std::floor(e.y0 - 0.5)) + 1);
        const int last = std::min(top + rows - 1, int(std::floor(e.y1 - 0.5)));
        for (int row = first; row <= last; ++row) {
            const int x = std::clamp(int(std::floor(e.xAt(row + 0.5) - 0.5)) + 1, 0, area_.width());
            cells_[std::size_t(row - top) * std::size_t(stride) + std::size_t(x)] += float(e.winding);
            touched = {std::min(touched.left, x), std::max(touched.right, x)};
        }
    }
    touched.right = std::min(touched.right, area_.width() - 1);
    return touched;
}

// The cells receive the differences of the coverage the crossing gives each pixel of the row, so a
// running sum yields the coverage; the crossing's x is spread evenly between xa and xb.
void CoverageFill::addRow(float* cells, double xa, double xb, double height, Span& touched) const {
    double lo = std::min(xa, xb), hi = std::max(xa, xb);
    int first = int(std::floor(lo));
    if (hi <= first + 1) {
        double middle = (lo + hi) / 2 - first;
        cells[first] += float(height * (1 - middle));
        cells[first + 1] += float(height * middle);
        touched = {std::min(touched.left, first), std::max(touched.right, first + 1)};
        return;
    }
    int last = int(std::ceil(hi));
    double width = hi - lo, before = 0;
    for (int x = first; x <= last; ++x) {
        double now = height * (ramp(x + 1 - lo) - ramp(x + 1 - hi)) / width;
        cells[x] += float(now - before);
        before = now;
    }
    touched = {std::min(touched.left, first), std::max(touched.right, last)};
}

// Straight into the picture when the painter would only blend the band onto it unchanged: no clip,
// full opacity, whole pixels. Otherwise the band goes through the painter as a picture.
QImage* CoverageFill::directTarget(QPainter& painter) {
    QPaintDevice* device = painter.device();
    if (device->devType() != QInternal::Image || painter.hasClipping() || painter.opacity() != 1)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    return SourceOverBlend::blendsOnto(*image) ? image : nullptr;
}

// Coverage changes only where a cell holds a change, so each run between two such cells has one
// coverage.
template <typename Run> void CoverageFill::runs(int y, Span span, Run&& run) const {
    const int stride = area_.width() + 2, width = span.right - span.left + 1;
    const float* cells = &cells_[std::size_t(y) * std::size_t(stride) + std::size_t(span.left)];
    float sum = 0;
    for (int x = 0; x < width;) {
        sum += cells[x];
        const int end = nextChange(cells, x + 1, width);
        run(x, end, sum);
        x = end;
    }
}

// Runs without coverage are skipped, fully covered ones filled and the rest blended.
void CoverageFill::composite(QPainter& painter, QImage* direct, int top, int rows, Span span,
                             const Shades& shades) {
    const int width = span.right - span.left + 1;
    for (int y = 0; y < rows; ++y) {
        auto* out = direct ? reinterpret_cast<quint32*>(direct->scanLine(area_.top() + top + y)) +
                                 area_.left() + span.left
                           : reinterpret_cast<quint32*>(image_.scanLine(y));
        runs(y, span, [&](int from, int to, float area) {
            const unsigned color = shades[std::size_t(coverageOf(area))];
            if (direct)
                SourceOverBlend::blendColor(out + from, to - from, color);
            else
                std::fill(out + from, out + to, color);
        });
    }
    if (!direct)
        painter.drawImage(QPoint(area_.left() + span.left, area_.top() + top), image_,
                          QRect(0, 0, width, rows));
}

QRect CoverageFill::addBand(const RowOf& rowOf, float weight, int top, int rows, Span span) const {
    for (int y = 0; y < rows; ++y) {
        float* out = rowOf(area_.top() + top + y) + area_.left() + span.left;
        runs(y, span, [out, weight](int from, int to, float area) {
            if (area != 0)
                for (int x = from; x < to; ++x)
                    out[x] += weight * area;
        });
    }
    return {area_.left() + span.left, area_.top() + top, span.right - span.left + 1, rows};
}

} // namespace rt
