#include "runtime/display/LiveStroke.h"

#include "runtime/core/SceneRevision.h"
#include "runtime/render/CoverageFill.h"
#include "runtime/render/Graphics.h"

#include <QPainter>
#include <algorithm>

namespace rt {

namespace {

// Whether the stroker takes a line ending at b as closed at its start a.
bool closes(QPointF a, QPointF b) {
    return qFuzzyCompare(a.x(), b.x()) && qFuzzyCompare(a.y(), b.y());
}

} // namespace

std::shared_ptr<LiveStroke> LiveStroke::create(int width, int height, const Style& style) {
    return std::shared_ptr<LiveStroke>(new LiveStroke(width, height, style));
}

LiveStroke::LiveStroke(int width, int height, const Style& style)
    : style_(style), size_(std::max(width, 0), std::max(height, 0)), rows_(std::size_t(size_.height())),
      revision_(SceneRevision::bump()) {
    stroker_.setWidth(std::max(style.width, 1.0));
    stroker_.setCapStyle(Qt::RoundCap);
    stroker_.setJoinStyle(Qt::RoundJoin);
}

void LiveStroke::moveTo(double x, double y) {
    pending_.push_back({{x, y}, false});
    revision_ = SceneRevision::bump();
}

void LiveStroke::lineTo(double x, double y) {
    pending_.push_back({{x, y}, true});
    revision_ = SceneRevision::bump();
}

// The sums are a cache of the points: bringing them up to date changes nothing a caller can see
// but the cost, so the const queries may do it.
void LiveStroke::settle() const {
    if (pending_.empty())
        return;
    auto& self = const_cast<LiveStroke&>(*this);
    QRect area;
    for (const Step& step : std::exchange(self.pending_, {}))
        area |= step.draws ? self.extend(step.point) : self.start(step.point);
    if (area.isEmpty())
        return;
    self.bounds_ = bounds_.united(Rect::fromQt(area));
    self.changes_.add(revision_, area);
}

Rect LiveStroke::contentBounds() const {
    settle();
    return bounds_;
}

std::uint64_t LiveStroke::contentRevision() const {
    settle();
    return revision_;
}

std::optional<QRegion> LiveStroke::contentChangedSince(std::uint64_t revision) const {
    settle();
    return changes_.since(revision);
}

// A closed piece stays closed: a new piece does not change how the stroker treats the old one.
QRect LiveStroke::start(QPointF point) {
    start_ = last_ = point;
    points_ = 1;
    closed_ = false;
    return {};
}

QRect LiveStroke::extend(QPointF point) {
    if (point == last_)
        return {};
    QRect area;
    if (closed_)
        area |= addClosure(-1);
    if (points_ == 1) {
        area |= add({last_, point}, 1);
        second_ = point;
    } else {
        const QPointF from = closes(before_, point) ? awayFrom(before_, last_) : before_;
        area |= add({from, last_, point}, 1);
        area |= add({from, last_}, -1);
    }
    before_ = std::exchange(last_, point);
    points_ = std::min(points_ + 1, 3);
    closed_ = points_ == 3 && closes(start_, last_);
    if (closed_)
        area |= addClosure(1);
    return area;
}

// The ends of a closed piece take a join instead of two caps: the stroke of the last point, the
// first and the second, less the strokes of its two segments alone.
QRect LiveStroke::addClosure(float weight) {
    const QPointF from = closes(before_, second_) ? awayFrom(before_, start_) : before_;
    QRect area = add({from, start_, second_}, weight);
    area |= add({from, start_}, -weight);
    return area | add({start_, second_}, -weight);
}

// A line of three points that ends where it began would be closed; its first point moved further
// along its segment keeps it open and leaves the join and cap at the later points as they are.
// The sums are added in one order, so that a replay of the same points gives the same pixels.
QPointF LiveStroke::awayFrom(QPointF point, QPointF beside) {
    return beside + (point - beside) * 2;
}

QRect LiveStroke::add(std::initializer_list<QPointF> points, float weight) {
    QPainterPath line(*points.begin());
    for (auto point = points.begin() + 1; point != points.end(); ++point)
        line.lineTo(*point);
    const QPainterPath outline = stroker_.createStroke(line);
    return CoverageFill::addSums(
        outline, weight, size_,
        {[this](int y) { return row(y); }, [this](int y) { return row(y) + size_.width(); }});
}

// A row holds the areas of its pixels, then their windings.
float* LiveStroke::row(int y) {
    auto& values = rows_[std::size_t(y)];
    if (!values)
        values = std::make_unique<float[]>(std::size_t(size_.width()) * 2);
    return values.get();
}

// Only what the painter's clip lets through is coloured: a repaint after a new point touches its
// area alone.
QRect LiveStroke::paintedArea(const QPainter& painter) const {
    QRect area = bounds_.toQt().toAlignedRect();
    if (painter.hasClipping())
        area &= painter.clipBoundingRect().toAlignedRect();
    return area;
}

void LiveStroke::colourRow(int y, const QRect& area, const Colouring& colouring, quint32* to) const {
    const float* from = rows_[std::size_t(y)].get();
    if (!from) {
        std::fill_n(to, area.width(), 0u);
        return;
    }
    if (colouring.aliased) {
        const float* windings = from + size_.width() + area.left();
        for (int x = 0; x < area.width(); ++x)
            to[x] = windings[x] != 0 ? colouring.shades.back() : 0;
        return;
    }
    for (int x = 0; x < area.width(); ++x)
        to[x] = colouring.shades[std::size_t(CoverageFill::coverageOf(from[area.left() + x]))];
}

void LiveStroke::paintContent(QPainter& painter, const ColorTransform& color) const {
    settle();
    const QColor tint = Graphics::styleColor(style_.color, style_.alpha, color);
    const QRect area = paintedArea(painter);
    if (tint.alpha() == 0 || area.isEmpty())
        return;
    const Colouring colouring{CoverageFill::shades(tint), !painter.testRenderHint(QPainter::Antialiasing)};
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < area.height(); ++y)
        colourRow(area.top() + y, area, colouring, reinterpret_cast<quint32*>(picture.scanLine(y)));
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area.topLeft(), picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

} // namespace rt
