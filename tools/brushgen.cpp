// Makes the eighteen brush tips and their picker thumbnails.
//
//   brushgen MEDIA_FOLDER [--sheet FILE]
//
// Tips go to MEDIA_FOLDER/media/brushes/b_NN.png as zlib-compressed texture files (black, the shape in
// the alpha channel, so the brush's colour transform colours them exactly); thumbnails, a short stroke
// painted with each tip, go to MEDIA_FOLDER/b_NN.png as ordinary PNG pictures. --sheet also writes
// all thumbnails on one light page for looking at them side by side. Everything is drawn from fixed
// seeds, so a run gives the same bytes every time.

#include "app/utils/TextureUtils.h"
#include "runtime/codecs/ImageCodec.h"
#include "runtime/codecs/Zlib.h"
#include "runtime/render/Raster.h"
#include "runtime/services/Files.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// splitmix64: the same numbers on every platform, unlike the standard distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() { return double(next() >> 11) * 0x1.0p-53; }
    double range(double low, double high) { return low + (high - low) * uniform(); }
    // Standard normal, by Box and Muller.
    double gauss() { return std::sqrt(-2 * std::log(1 - uniform())) * std::cos(2 * kPi * uniform()); }

private:
    std::uint64_t state_;
};

double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Value noise on a unit lattice, smoothly interpolated, in [0, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}
    double at(double x, double y) const {
        const double fx = std::floor(x), fy = std::floor(y);
        const int ix = int(fx), iy = int(fy);
        const double tx = smoothstep(0, 1, x - fx), ty = smoothstep(0, 1, y - fy);
        const double top = lerp(lattice(ix, iy), lattice(ix + 1, iy), tx);
        const double bottom = lerp(lattice(ix, iy + 1), lattice(ix + 1, iy + 1), tx);
        return lerp(top, bottom, ty);
    }
    // Octaves of noise, each twice as fine and half as strong, in [0, 1].
    double fbm(double x, double y, int octaves) const {
        double sum = 0, weight = 1, total = 0;
        for (int i = 0; i < octaves; ++i, x *= 2, y *= 2, weight /= 2) {
            sum += weight * Noise(seed_ + 101 * std::uint32_t(i)).at(x, y);
            total += weight;
        }
        return sum / total;
    }

private:
    static double lerp(double a, double b, double t) { return a + (b - a) * t; }
    double lattice(int x, int y) const {
        std::uint32_t h =
            seed_ * 0x27D4EB2Du ^ std::uint32_t(x) * 0x165667B1u ^ std::uint32_t(y) * 0x9E3779B1u;
        h ^= h >> 15;
        h *= 0x85EBCA77u;
        h ^= h >> 13;
        h *= 0xC2B2AE3Du;
        h ^= h >> 16;
        return double(h) / double(0xFFFFFFFFu);
    }

    std::uint32_t seed_;
};

// A tip's shape: coverage from 0 to 1 per pixel.
struct Mask {
    Mask(int width, int height) : w(width), h(height), a(std::size_t(width) * height, 0.0) {}
    int w, h;
    std::vector<double> a;

    double cx() const { return w / 2.0; }
    double cy() const { return h / 2.0; }
    double& at(int x, int y) { return a[std::size_t(y) * w + x]; }

    // Combines v into the pixel as two layers of paint would: neither covers what the other leaves.
    void add(int x, int y, double v) {
        if (x >= 0 && y >= 0 && x < w && y < h)
            at(x, y) = 1 - (1 - at(x, y)) * (1 - std::clamp(v, 0.0, 1.0));
    }
    // Calls f(x, y, pixel) for every pixel, with x and y at the pixel's centre.
    void each(const std::function<void(double, double, double&)>& f) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                f(x + 0.5, y + 0.5, at(x, y));
    }
    // A disc with an antialiased edge of about one pixel.
    void disc(double x0, double y0, double r, double strength = 1) {
        for (int y = int(y0 - r - 1); y <= int(y0 + r + 1); ++y)
            for (int x = int(x0 - r - 1); x <= int(x0 + r + 1); ++x) {
                const double d = std::hypot(x + 0.5 - x0, y + 0.5 - y0);
                add(x, y, strength * std::clamp(r + 0.5 - d, 0.0, 1.0));
            }
    }
    // A filled path, antialiased by the painter, united with what is there.
    void fill(const QPainterPath& path, double strength = 1) {
        QImage layer(w, h, QImage::Format_Alpha8);
        layer.fill(0);
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, QColor(0, 0, 0, 255));
        painter.end();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                add(x, y, strength * layer.constScanLine(y)[x] / 255.0);
    }
    // Fades the edge rows and columns out, so that no stamp shows its rectangle.
    void clearBorder(int width = 2) {
        each([&](double x, double y, double& v) {
            const double d = std::min({x, y, w - x, h - y});
            v *= smoothstep(0.5, width + 0.5, d);
        });
    }
};

// Tapered strip along a polyline of centre points, width from w0 at the start to w1 at the end,
// bulging in the middle by bulge.
QPainterPath taperedStroke(const std::vector<QPointF>& centre, double w0, double w1, double bulge = 0) {
    std::vector<QPointF> left, right;
    const std::size_t n = centre.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF ahead = centre[std::min(i + 1, n - 1)], behind = centre[i > 0 ? i - 1 : 0];
        QPointF dir = ahead - behind;
        const double len = std::hypot(dir.x(), dir.y());
        dir /= len > 0 ? len : 1;
        const double t = double(i) / double(n - 1);
        const double half = (w0 + (w1 - w0) * t + bulge * std::sin(kPi * t)) / 2;
        const QPointF normal(-dir.y(), dir.x());
        left.push_back(centre[i] + normal * half);
        right.push_back(centre[i] - normal * half);
    }
    QPainterPath path(left.front());
    for (const QPointF& p : left)
        path.lineTo(p);
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        path.lineTo(*it);
    path.closeSubpath();
    return path;
}

// Points along a quadratic curve from a through control c to b.
std::vector<QPointF> curve(QPointF a, QPointF c, QPointF b, int steps = 24) {
    std::vector<QPointF> points;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        points.push_back(a * (1 - t) * (1 - t) + c * 2 * t * (1 - t) + b * t * t);
    }
    return points;
}

// --- The tips ------------------------------------------------------------------------------------

Mask hardRound() {
    Mask m(64, 64);
    m.disc(m.cx(), m.cy(), 29.5);
    return m;
}

Mask pencilGrain() {
    Mask m(32, 32);
    const Noise grain(21), tooth(22);
    m.each([&](double x, double y, double& v) {
        const double d = std::hypot(x - m.cx(), y - m.cy());
        const double body = 1 - smoothstep(8, 13.5, d);
        const double fine = grain.fbm(x / 1.1, y / 1.1, 2);
        const double paper = tooth.at(x / 3, y / 3);
        v = body * std::clamp(1.5 * fine + 0.6 * paper - 0.55, 0.0, 0.92);
    });
    m.clearBorder();
    return m;
}

Mask chalk() {
    Mask m(64, 64);
    const Noise edge(31), tooth(32), speck(33);
    m.each([&](double x, double y, double& v) {
        const double dx = x - m.cx(), dy = y - m.cy();
        const double angle = std::atan2(dy, dx);
        const double radius =
            24 * (1 + 0.16 * (edge.fbm(std::cos(angle) * 2 + 3, std::sin(angle) * 2 + 3, 3) - 0.5) * 2);
        const double inside = 1 - smoothstep(radius - 5, radius, std::hypot(dx, dy));
        // Chalk covers the paper's peaks and skips its valleys: a solid body broken by the tooth.
        const double valleys = tooth.fbm(x / 3.2, y / 3.2, 3);
        const double dust = speck.at(x / 1.2, y / 1.2);
        v = inside * (0.9 * smoothstep(0.36, 0.5, valleys * 0.85 + dust * 0.25) + 0.06);
    });
    m.clearBorder();
    return m;
}

Mask softRound() {
    Mask m(96, 96);
    m.each([&](double x, double y, double& v) {
        const double d = std::hypot(x - m.cx(), y - m.cy()) / 46;
        v = d < 1 ? 0.85 * std::pow(1 - d * d, 2.4) : 0;
    });
    return m;
}

Mask charcoal() {
    Mask m(72, 72);
    const Noise streak(51), grain(52), edge(53);
    m.each([&](double x, double y, double& v) {
        const double dx = (x - m.cx()) / 31, dy = (y - m.cy()) / 24;
        const double angle = std::atan2(dy, dx);
        const double wobble =
            1 + 0.22 * (edge.fbm(std::cos(angle) * 1.5 + 5, std::sin(angle) * 1.5 + 5, 3) - 0.5) * 2;
        const double d = std::hypot(dx, dy) / wobble;
        const double body = 1 - smoothstep(0.55, 1.0, d);
        // Stretched noise gives the dragged stick its streaks; the fine grain breaks them up.
        const double streaks = streak.fbm(x / 9, y / 1.4, 3);
        const double fine = grain.at(x / 1.1, y / 1.1);
        v = body * std::clamp(1.6 * streaks + 0.55 * fine - 0.62, 0.0, 1.0);
    });
    m.clearBorder();
    return m;
}

Mask splatter() {
    Mask m(128, 128);
    Rng rng(61);
    m.disc(m.cx() - 4, m.cy() + 3, 15);
    m.disc(m.cx() + 9, m.cy() - 6, 10);
    m.disc(m.cx() + 2, m.cy() + 12, 8);
    for (int i = 0; i < 70; ++i) {
        const double angle = rng.range(0, 2 * kPi);
        const double dist = 14 + std::abs(rng.gauss()) * 20;
        const double r = std::clamp(5.5 * std::pow(rng.uniform(), 2.2) + 0.8, 0.8, 6.0) * (1.2 - dist / 80);
        if (dist + r > 60 || r < 0.6)
            continue;
        const double x = m.cx() + std::cos(angle) * dist, y = m.cy() + std::sin(angle) * dist;
        m.disc(x, y, r);
        // Larger drops fly off with a tail pointing back to the centre.
        if (r > 2.2)
            m.fill(taperedStroke(
                {QPointF(x, y), QPointF(x - std::cos(angle) * r * 2.6, y - std::sin(angle) * r * 2.6)},
                r * 1.6, 0.3));
    }
    m.clearBorder();
    return m;
}

Mask spray() {
    Mask m(128, 128);
    Rng rng(71);
    for (int i = 0; i < 1100; ++i) {
        const double x = m.cx() + rng.gauss() * 20, y = m.cy() + rng.gauss() * 20;
        if (std::hypot(x - m.cx(), y - m.cy()) > 60)
            continue;
        m.disc(x, y, rng.range(0.45, 1.25), rng.range(0.45, 1.0));
    }
    m.clearBorder();
    return m;
}

Mask leaf() {
    Mask m(80, 80);
    // The leaf lies along the diagonal, stem at the lower left.
    const QPointF base(17, 63), tip(66, 14), mid = (base + tip) / 2;
    const QPointF across(-(tip - base).y(), (tip - base).x());
    const QPointF side = across / std::hypot(across.x(), across.y());
    QPainterPath blade(base);
    blade.cubicTo(mid + side * 30 - (tip - base) * 0.18, tip + side * 10, tip);
    blade.cubicTo(tip - side * 12, mid - side * 27 - (tip - base) * 0.12, base);
    m.fill(blade);
    m.fill(taperedStroke(curve(base, base + QPointF(-4, 4), QPointF(8, 74), 10), 3.2, 1.8));
    // Veins are thinner paint, so the shape reads as a leaf in any colour.
    Mask veins(80, 80);
    veins.fill(taperedStroke(curve(base, mid + side * 3, tip, 30), 1.8, 0.3));
    for (int i = 1; i <= 5; ++i) {
        const double t = 0.12 + 0.15 * i;
        const QPointF root = base + (tip - base) * t;
        for (double s : {1.0, -1.0}) {
            const QPointF end = root + side * s * (17 - 2.2 * i) + (tip - base) * 0.14;
            veins.fill(taperedStroke(curve(root, root + side * s * 5, end, 10), 1.1, 0.2));
        }
    }
    for (std::size_t i = 0; i < m.a.size(); ++i)
        m.a[i] *= 1 - 0.6 * veins.a[i];
    return m;
}

Mask star() {
    Mask m(72, 72);
    QPainterPath path;
    const double outer = 33, inner = 14;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? inner : outer;
        const double angle = -kPi / 2 + i * kPi / 5;
        const QPointF p(m.cx() + r * std::cos(angle), m.cy() + 2 + r * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    m.fill(path);
    return m;
}

Mask inkNib() {
    Mask m(72, 16);
    // A flat nib pressed on paper: a lens with sharp corners, slightly fuller on the leading side.
    m.fill(taperedStroke(curve({3, 8.5}, {34, 7.5}, {69, 8}, 30), 0.4, 0.4, 10));
    return m;
}

Mask marker() {
    Mask m(64, 28);
    const Noise felt(111);
    QPainterPath chisel;
    chisel.addRoundedRect(QRectF(3, 3, 58, 22), 6, 6);
    m.fill(chisel);
    m.each([&](double x, double y, double& v) {
        // Felt lays ink in faint lines along the stroke, denser where it pools at the edges.
        const double lines = felt.fbm(x / 14, y / 1.6, 2);
        const double edge = std::min(y - 3, 25 - y);
        v *= std::clamp(0.72 + 0.18 * (lines - 0.5) * 2 + 0.2 * (1 - smoothstep(0, 4, edge)), 0.0, 0.95);
    });
    return m;
}

Mask dryBristles() {
    Mask m(120, 40);
    Rng rng(121);
    const Noise dry(122);
    for (int i = 0; i < 26; ++i) {
        const double y = 5 + 30 * (i + rng.range(0.1, 0.9)) / 26;
        const double length = rng.range(62, 106), start = 7 + rng.range(0, 112 - 7 - length);
        const double width = rng.range(0.9, 2.4), strength = rng.range(0.55, 1.0);
        Mask hair(120, 40);
        hair.fill(taperedStroke(curve({start, y}, {start + length / 2, y + rng.range(-1.2, 1.2)},
                                      {start + length, y}, 20),
                                width * 0.6, width * 0.25, width * 0.6),
                  strength);
        for (std::size_t k = 0; k < hair.a.size(); ++k) {
            const double x = double(k % 120), yy = double(k / 120);
            const double gap = smoothstep(0.3, 0.55, dry.fbm(x / 7 + i * 13, yy / 2, 2));
            m.a[k] = 1 - (1 - m.a[k]) * (1 - hair.a[k] * gap);
        }
    }
    m.clearBorder();
    return m;
}

Mask watercolour() {
    Mask m(112, 112);
    const Noise edge(131), bloom(132);
    m.each([&](double x, double y, double& v) {
        const double dx = x - m.cx(), dy = y - m.cy();
        const double angle = std::atan2(dy, dx);
        const double radius =
            44 * (1 + 0.14 * (edge.fbm(std::cos(angle) * 1.8 + 7, std::sin(angle) * 1.8 + 7, 4) - 0.5) * 2);
        const double d = std::hypot(dx, dy);
        const double inside = 1 - smoothstep(radius - 1.5, radius, d);
        // Pigment gathers at the drying edge; the middle stays a thin, blotchy wash.
        const double rim = smoothstep(radius - 6, radius - 1.5, d);
        const double wash = 0.09 + 0.11 * bloom.fbm(x / 14, y / 14, 4);
        v = inside * (wash + 0.11 * rim);
    });
    m.clearBorder();
    return m;
}

Mask grass() {
    Mask m(128, 96);
    Rng rng(141);
    for (int i = 0; i < 17; ++i) {
        const double x = 20 + 88 * (i + rng.range(0.2, 0.8)) / 17;
        const double height = rng.range(34, 84) * (1 - 0.35 * std::abs(x - 64) / 64);
        const double lean = rng.range(-0.45, 0.45) + (x - 64) / 160;
        const QPointF root(x, 92);
        const QPointF top(x + std::sin(lean) * height, 92 - std::cos(lean) * height);
        const QPointF bend = (root + top) / 2 + QPointF(std::sin(lean) * height * 0.35, 0);
        m.fill(taperedStroke(curve(root, bend, top, 28), rng.range(3.2, 5.2), 0.25));
    }
    m.clearBorder();
    return m;
}

Mask fur() {
    Mask m(112, 48);
    Rng rng(151);
    for (int i = 0; i < 44; ++i) {
        const double y0 = m.cy() + rng.gauss() * 5;
        const double spread = (y0 - m.cy()) / 10 + rng.range(-0.2, 0.2);
        const double length = rng.range(58, 100);
        const QPointF a(6 + rng.range(0, 10), y0);
        const QPointF b(a.x() + length, y0 + spread * length * 0.28);
        const QPointF c = (a + b) / 2 + QPointF(0, rng.range(-5, 5));
        m.fill(taperedStroke(curve(a, c, b, 24), 0.5, 0.2, rng.range(0.9, 1.8)), rng.range(0.35, 0.85));
    }
    m.clearBorder();
    return m;
}

Mask paletteKnife() {
    Mask m(96, 36);
    const Noise scrape(161), body(162);
    QPainterPath blade;
    blade.moveTo(6, 6);
    blade.lineTo(90, 6);
    blade.quadTo(92, 18, 88, 30);
    blade.lineTo(8, 30);
    blade.quadTo(4, 18, 6, 6);
    m.fill(blade);
    m.each([&](double x, double y, double& v) {
        // Full paint under the blade's edge, scraped thin towards the trailing side.
        const double across = (y - 6) / 24;
        const double streaks = scrape.fbm(x / 20, y / 1.3, 3);
        const double thick = 0.85 + 0.15 * body.at(x / 9, y / 9);
        v *= thick * std::clamp(1.15 - across * 0.9 + (streaks - 0.5) * 1.6 * across, 0.0, 1.0);
    });
    return m;
}

Mask sumiBrush() {
    Mask m(120, 36);
    const Noise dry(171);
    m.fill(taperedStroke(curve({6, 20}, {60, 14}, {114, 17}, 40), 1.5, 0.5, 24));
    m.each([&](double x, double y, double& v) {
        // The tail runs dry: streaks along the stroke open up towards the right.
        const double tail = smoothstep(55, 112, x);
        const double streaks = dry.fbm(x / 16, y / 1.2, 3);
        v *= 1 - tail * (1 - smoothstep(0.42, 0.58, streaks));
    });
    m.clearBorder();
    return m;
}

Mask sponge() {
    Mask m(96, 96);
    const Noise edge(181), tone(183);
    Rng rng(182);
    m.each([&](double x, double y, double& v) {
        const double dx = x - m.cx(), dy = y - m.cy();
        const double angle = std::atan2(dy, dx);
        const double radius =
            40 * (1 + 0.12 * (edge.fbm(std::cos(angle) * 2 + 9, std::sin(angle) * 2 + 9, 3) - 0.5) * 2);
        v = (1 - smoothstep(radius - 2, radius, std::hypot(dx, dy))) *
            (0.7 + 0.3 * tone.fbm(x / 10, y / 10, 2));
    });
    // Pores: holes of every size where the sponge carries no paint.
    for (int i = 0; i < 420; ++i) {
        const double x = rng.range(4, 92), y = rng.range(4, 92);
        const double r = 0.7 + 3.4 * std::pow(rng.uniform(), 4);
        for (int py = int(y - r - 1); py <= int(y + r + 1); ++py)
            for (int px = int(x - r - 1); px <= int(x + r + 1); ++px)
                if (px >= 0 && py >= 0 && px < m.w && py < m.h)
                    m.at(px, py) *=
                        1 - std::clamp(r + 0.5 - std::hypot(px + 0.5 - x, py + 0.5 - y), 0.0, 1.0);
    }
    m.clearBorder();
    return m;
}

// --- Output --------------------------------------------------------------------------------------

struct Tip {
    Mask (*make)();
    int rotation;
    // Pointer travel between two samples of the thumbnail's stroke, in tip pixels.
    double spacing;
};

// In the order of the configuration; the rotation modes are those the configuration gives.
const Tip kTips[18] = {
    {hardRound, 1, 6},     {pencilGrain, 2, 3},  {chalk, 2, 7},        {softRound, 1, 10}, {charcoal, 2, 8},
    {splatter, 2, 46},     {spray, 2, 14},       {leaf, 2, 34},        {star, 2, 62},      {inkNib, 3, 3},
    {marker, 3, 5},        {dryBristles, 3, 12}, {watercolour, 1, 16}, {grass, 3, 34},     {fur, 3, 16},
    {paletteKnife, 3, 10}, {sumiBrush, 3, 14},   {sponge, 1, 22},
};

constexpr QSize kThumbnail(200, 69);
constexpr QRgb kInk = 0xFF2E3440;

rt::Raster tipRaster(const Mask& m) {
    rt::Raster raster(m.w, m.h, true, 0);
    QByteArray bytes(qsizetype(m.a.size()) * 4, '\0');
    for (std::size_t i = 0; i < m.a.size(); ++i)
        bytes[qsizetype(i) * 4] = char(std::lround(std::clamp(m.a[i], 0.0, 1.0) * 255));
    raster.setPixels(raster.rect(), bytes);
    return raster;
}

QImage inkImage(const Mask& m) {
    QImage image(m.w, m.h, QImage::Format_ARGB32);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            image.setPixel(
                x, y, (kInk & 0xFFFFFF) | (unsigned(std::lround(m.a[std::size_t(y) * m.w + x] * 255)) << 24));
    return image;
}

// The stamp turn of a sample, as the brush works it out: random twentieths of a full turn, or
// twice the movement's direction in 10-degree steps.
int rotationStep(int mode, QPointF from, QPointF to, Rng& rng) {
    if (mode == 2)
        return int(std::floor(18 * rng.uniform()));
    if (mode != 3 || std::hypot(to.x() - from.x(), to.y() - from.y()) <= 10)
        return 0;
    const double d = std::floor(std::atan2(to.y() - from.y(), to.x() - from.x()) * 180 / kPi / 10 + 0.5);
    return (int(d) + 18) % 18;
}

// A gentle S from left to right, painted with the tip at its own size on a canvas as many tip
// pixels wide as the thumbnail shows, then reduced to the thumbnail.
QImage thumbnail(const Tip& tip, const Mask& m) {
    // One scale for every tip, so the picker shows their sizes side by side; the largest shrink to fit.
    const double scale = std::min(0.42, 44.0 / std::max(m.w, m.h));
    const QSizeF canvasSize = QSizeF(kThumbnail) / scale;
    QImage canvas(canvasSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    const QImage stamp = inkImage(m);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Rng rng(7);
    const double margin = std::max(m.w, m.h) * 0.55, width = canvasSize.width() - 2 * margin;
    // Slopes stay under 14 degrees, so tips that follow the stroke turn at most one step.
    const double room = std::max(0.0, canvasSize.height() / 2 - std::max(m.w, m.h) * 0.5);
    const double amplitude = std::min(room, width * 0.038);
    QPointF previous;
    for (double s = 0; s <= width; s += tip.spacing) {
        const QPointF p(margin + s, canvasSize.height() / 2 - amplitude * std::sin(2 * kPi * s / width));
        if (s == 0)
            previous = p;
        painter.save();
        painter.translate(p);
        painter.rotate(20 * rotationStep(tip.rotation, previous, p, rng));
        painter.drawImage(QPointF(-m.w / 2.0, -m.h / 2.0), stamp);
        painter.restore();
        previous = p;
    }
    painter.end();
    return canvas.scaled(kThumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage contactSheet(const std::vector<QImage>& thumbnails) {
    constexpr int columns = 3, gap = 12;
    const int rows = int(thumbnails.size() + columns - 1) / columns;
    QImage sheet((kThumbnail.width() + gap) * columns + gap, (kThumbnail.height() + gap) * rows + gap,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(0xFFF4F1EA);
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < thumbnails.size(); ++i) {
        const QPoint at(gap + int(i % columns) * (kThumbnail.width() + gap),
                        gap + int(i / columns) * (kThumbnail.height() + gap));
        painter.fillRect(QRect(at, kThumbnail), 0xFFFFFFFF);
        painter.drawImage(at, thumbnails[i]);
        painter.drawText(at + QPoint(4, 12), QString::number(i + 1));
    }
    return sheet;
}

bool writePng(const QString& path, const QImage& image) {
    const auto png = rt::ImageCodec::encodePng(image);
    return png && rt::Files::write(path, *png);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: brushgen MEDIA_FOLDER [--sheet FILE]\n";
        return 2;
    }
    const QDir media(args[1]);
    std::vector<QImage> thumbnails;
    for (int i = 0; i < 18; ++i) {
        const QString name = QStringLiteral("b_%1.png").arg(i + 1, 2, 10, QLatin1Char('0'));
        const Mask mask = kTips[i].make();
        const QByteArray file = rt::Zlib::compress(velmora::utils::TextureUtils::encode(tipRaster(mask)));
        thumbnails.push_back(thumbnail(kTips[i], mask));
        if (!rt::Files::write(media.filePath("media/brushes/" + name), file) ||
            !writePng(media.filePath(name), thumbnails.back())) {
            QTextStream(stderr) << "cannot write " << name << "\n";
            return 1;
        }
    }
    const qsizetype sheetAt = args.indexOf(QStringLiteral("--sheet"));
    if (sheetAt > 0 && sheetAt + 1 < args.size() && !writePng(args[sheetAt + 1], contactSheet(thumbnails)))
        return 1;
    return 0;
}
