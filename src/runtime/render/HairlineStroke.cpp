#include "runtime/render/HairlineStroke.h"

#include "runtime/render/SourceOverBlend.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace rt {

namespace {

// Chords of a curve stray from it by at most this many pixels, and a curve is cut into at most so
// many chords.
constexpr double kFlatness = 0.25;
constexpr int kMostChords = 256;

bool finite(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// The pen's colour at every coverage out of 255, for the colour last asked for: a material strokes
// thousands of lines of one colour a move, each blending at every pixel it crosses.
const std::array<quint32, 256>& shadesOf(quint32 premultiplied) {
    thread_local std::optional<quint32> made;
    thread_local std::array<quint32, 256> shades;
    if (made != premultiplied) {
        for (quint32 level = 0; level < shades.size(); ++level)
            shades[level] = SourceOverBlend::byteMul(premultiplied, level);
        made = premultiplied;
    }
    return shades;
}

} // namespace

void HairlineStroke::stroke(QPainter& painter, const QPainterPath& path, const QPen& pen) {
    QImage* target = directTarget(painter, pen);
    if (!target) {
        painter.strokePath(path, pen);
        return;
    }
    HairlineStroke hairline(*target, qPremultiply(pen.color().rgba()), pen.capStyle() != Qt::FlatCap);
    hairline.addPath(path, painter.worldTransform());
}

// The painter would blend the lines onto the picture unchanged: a raster picture of a format the
// blend takes, no clip, full opacity, one device pixel per pixel, a plain solid pen.
QImage* HairlineStroke::directTarget(QPainter& painter, const QPen& pen) {
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image ||
        painter.paintEngine()->type() != QPaintEngine::Raster ||
        !painter.testRenderHint(QPainter::Antialiasing) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.hasClipping() ||
        painter.opacity() != 1 || device->devicePixelRatio() != 1 ||
        painter.deviceTransform() != painter.worldTransform())
        return nullptr;
    if (pen.style() != Qt::SolidLine || !pen.isCosmetic() || pen.brush().style() != Qt::SolidPattern)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    return SourceOverBlend::blendsOnto(*image) ? image : nullptr;
}

HairlineStroke::HairlineStroke(QImage& target, quint32 premultiplied, bool caps)
    : bits_(reinterpret_cast<quint32*>(target.bits())), stride_(target.bytesPerLine() / 4),
      width_(target.width()), height_(target.height()), caps_(caps), shades_(shadesOf(premultiplied)) {}

void HairlineStroke::addPath(const QPainterPath& path, const QTransform& world) {
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        const QPointF p = world.map(QPointF(e));
        if (e.isMoveTo()) {
            strokePolyline();
            polyline_.assign(1, p);
        } else if (e.isLineTo()) {
            polyline_.push_back(p);
        } else {
            addCubic(polyline_.back(), p, world.map(QPointF(path.elementAt(i + 1))),
                     world.map(QPointF(path.elementAt(i + 2))));
            i += 2;
        }
    }
    strokePolyline();
}

// Evenly in the parameter, in as many chords as the bend asks for: a chord of a cubic strays from it
// by at most 3/4 of the larger second difference of the control points over the chords squared.
void HairlineStroke::addCubic(QPointF a, QPointF b, QPointF c, QPointF d) {
    const QPointF first = a - 2 * b + c, second = b - 2 * c + d;
    const double bend = std::max(std::hypot(first.x(), first.y()), std::hypot(second.x(), second.y()));
    const double wanted = std::ceil(std::sqrt(0.75 * bend / kFlatness));
    const int chords = std::isfinite(wanted) ? std::clamp(int(wanted), 1, kMostChords) : 1;
    for (int i = 1; i < chords; ++i) {
        const double t = double(i) / chords, s = 1 - t;
        polyline_.push_back(s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d);
    }
    polyline_.push_back(d);
}

// A closed subpath has no ends to cap.
void HairlineStroke::strokePolyline() {
    const std::size_t segments = polyline_.empty() ? 0 : polyline_.size() - 1;
    const bool capped = caps_ && !(segments > 1 && polyline_.front() == polyline_.back());
    for (std::size_t i = 0; i < segments; ++i)
        segment(polyline_[i], polyline_[i + 1], capped && i == 0, capped && i + 1 == segments);
    polyline_.clear();
}

// In (u, v) the segment runs along u from u0 to u1, u being x for a segment at most as steep as 45
// degrees and y otherwise.
void HairlineStroke::segment(QPointF a, QPointF b, bool capStart, bool capEnd) {
    if (!finite(a) || !finite(b))
        return;
    const QPointF delta = b - a;
    const bool xMajor = std::abs(delta.x()) >= std::abs(delta.y());
    const Axes axes{xMajor, double(xMajor ? width_ : height_), double(xMajor ? height_ : width_)};
    double u0 = xMajor ? a.x() : a.y(), v0 = xMajor ? a.y() : a.x();
    double u1 = xMajor ? b.x() : b.y(), v1 = xMajor ? b.y() : b.x();
    if (u0 > u1) {
        std::swap(u0, u1);
        std::swap(v0, v1);
        std::swap(capStart, capEnd);
    }
    const double slope = u1 > u0 ? (v1 - v0) / (u1 - u0) : 0;
    if (!std::isfinite(slope))
        return;
    if (capStart) {
        u0 -= 0.5;
        v0 -= 0.5 * slope;
    }
    if (capEnd) {
        u1 += 0.5;
        v1 += 0.5 * slope;
    }
    walk(axes, u0, v0, u1, v1);
}

// Only the stretch of u where the line lies within a pixel of the picture is walked, so the rows
// across it stay above -2. The whole pixels between the two ends follow the centre line in fixed
// point, a 16-bit fraction of a pixel.
void HairlineStroke::walk(const Axes& axes, double u0, double v0, double u1, double v1) {
    const double slope = u1 > u0 ? (v1 - v0) / (u1 - u0) : 0;
    double lo = std::max(u0, -1.0), hi = std::min(u1, axes.extentU + 1);
    if (slope != 0) {
        const double near = u0 + (-1 - v0) / slope, far = u0 + (axes.extentV + 1 - v0) / slope;
        lo = std::max(lo, std::min(near, far));
        hi = std::min(hi, std::max(near, far));
    } else if (v0 < -1 || v0 > axes.extentV + 1) {
        return;
    }
    if (!(lo < hi))
        return;
    const Run run{axes, axes.xMajor ? 1 : stride_, axes.xMajor ? stride_ : 1};
    const double base = v0 - u0 * slope - 0.5;
    const int first = int(std::floor(lo)), last = int(std::ceil(hi)) - 1;
    const auto end = [&](int u) {
        const double from = std::max(lo, double(u)), to = std::min(hi, u + 1.0);
        const double across = base + (from + to) / 2 * slope;
        const int v = int(across + 2) - 2, length = int((to - from) * 256);
        const int lower = int((across - v) * length);
        pixelPair(run, u, v, length - lower, lower);
    };
    end(first);
    if (last == first)
        return;
    constexpr double one = 65536;
    std::int64_t across = std::llround((base + (first + 1.5) * slope) * one);
    const std::int64_t step = std::llround(slope * one);
    for (int u = first + 1; u < last; ++u, across += step) {
        const int lower = int((across >> 8) & 0xFF);
        pixelPair(run, u, int(across >> 16), 256 - lower, lower);
    }
    end(last);
}

// The pixel at v across the axis and the next one, at coverages out of 256.
void HairlineStroke::pixelPair(const Run& run, int u, int v, int upper, int lower) {
    if (unsigned(u) >= unsigned(run.axes.extentU))
        return;
    quint32* column = bits_ + u * run.majorStep;
    const unsigned limit = unsigned(run.axes.extentV);
    if (unsigned(v) < limit && unsigned(v + 1) < limit && upper > 0 && lower > 0) {
        blendPair(column[v * run.minorStep], column[(v + 1) * run.minorStep], upper, lower);
        return;
    }
    if (unsigned(v) < limit)
        blend(column[v * run.minorStep], upper);
    if (unsigned(v + 1) < limit)
        blend(column[(v + 1) * run.minorStep], lower);
}

// The two blends of blend() side by side, each channel in a 16-bit lane, rounded as byteMul rounds:
// the pixels across a line's walk are most of a material's time.
void HairlineStroke::blendPair(quint32& first, quint32& second, int firstCoverage, int secondCoverage) const {
#ifdef __SSE2__
    const quint32 a = shades_[std::min(firstCoverage, 255)], b = shades_[std::min(secondCoverage, 255)];
    const __m128i zero = _mm_setzero_si128();
    const __m128i pixels = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(second), int(first)), zero);
    const auto rest = [](quint32 shade) { return short(255 - (shade >> 24)); };
    const short ra = rest(a), rb = rest(b);
    const __m128i product = _mm_mullo_epi16(pixels, _mm_set_epi16(rb, rb, rb, rb, ra, ra, ra, ra));
    const __m128i rounded = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)), _mm_set1_epi16(0x80)), 8);
    const __m128i blended =
        _mm_add_epi32(_mm_packus_epi16(rounded, zero), _mm_set_epi32(0, 0, int(b), int(a)));
    first = quint32(_mm_cvtsi128_si32(blended));
    second = quint32(_mm_cvtsi128_si32(_mm_srli_si128(blended, 4)));
#else
    blend(first, firstCoverage);
    blend(second, secondCoverage);
#endif
}

void HairlineStroke::blend(quint32& pixel, int coverage) const {
    const int level = std::min(coverage, 255);
    if (level > 0)
        pixel = SourceOverBlend::blendColor(pixel, shades_[level]);
}

} // namespace rt
