/*
 * Records drawing calls as an ordered list of parts, each a path with a fill or line style, then
 * measures, hit-tests, unites or paints that list. A drawing call moves the pen, extends the open
 * fill and the open stroke together, both found by index into parts_, and ends in changed(), which
 * drops the cached bounds and picture and takes a new revision. Readers visit each part's style to
 * pick the fill or line overload. Stroke outlines, bounds and the picture are made on demand, so
 * const calls write to mutable members.
 */
#include "runtime/render/Graphics.h"

#include "runtime/core/SceneRevision.h"
#include "runtime/render/CoverageFill.h"
#include "runtime/render/HairlineStroke.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// The enum value is the index, so the table must keep the order of CapsStyle; JointStyle and the
// table below are tied in the same way.
Qt::PenCapStyle qtCap(CapsStyle caps) {
    static constexpr Qt::PenCapStyle table[] = {Qt::FlatCap, Qt::RoundCap, Qt::SquareCap};
    return table[static_cast<int>(caps)];
}

Qt::PenJoinStyle qtJoin(JointStyle joints) {
    static constexpr Qt::PenJoinStyle table[] = {Qt::RoundJoin, Qt::BevelJoin, Qt::MiterJoin};
    return table[static_cast<int>(joints)];
}

// A width of 0 makes the pen cosmetic in Qt, which HairlineStroke::stroke requires.
QPen penOf(const LineStyle& style, const QColor& color) {
    QPen pen(color, style.width, Qt::SolidLine, qtCap(style.caps), qtJoin(style.joints));
    pen.setMiterLimit(style.miterLimit);
    return pen;
}

} // namespace

QColor Graphics::styleColor(unsigned rgb, double alpha, const ColorTransform& transform) {
    // Clamping first keeps the byte in range: alpha 0.5 gives 127.5, rounded to 128, and alpha 3
    // gives 255.
    int a = static_cast<int>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    QRgb argb = qRgba(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF), a);
    return QColor::fromRgba(transform.isIdentity() ? argb : transform.apply(argb));
}

// A cosmetic line counts as one unit wide for hit tests. Filling the outline, rather than stroking
// subpath by subpath, is what keeps crossings of one run from darkening.
const QPainterPath& Graphics::outline(const Part& part, const LineStyle& style) {
    if (!part.outline) {
        // Only the pen's shape matters here; the outline takes its colour when it is filled.
        QPainterPathStroker stroker(penOf(style, Qt::black));
        stroker.setWidth(std::max(style.width, 1.0));
        part.outline = stroker.createStroke(part.path);
    }
    return *part.outline;
}

// A cosmetic line is measured by its bare path, since one device pixel has no fixed size in local
// units; the margin PaintCache::build adds makes room for it.
QRectF Graphics::partBounds(const Part& part, const LineStyle& style) {
    return style.width > 0 ? outline(part, style).boundingRect() : part.path.boundingRect();
}

QRectF Graphics::partBounds(const Part& part, const FillStyle&) {
    return part.path.boundingRect();
}

bool Graphics::partHit(const Part& part, const LineStyle& style, QPointF p) {
    return outline(part, style).contains(p);
}

// The style is not consulted, so a fill with alpha 0 still takes hits although paintPart skips it.
bool Graphics::partHit(const Part& part, const FillStyle&, QPointF p) {
    return part.path.contains(p);
}

void Graphics::paintPart(QPainter& painter, const Part& part, const FillStyle& style,
                         const ColorTransform& transform) {
    QColor color = styleColor(style.color, style.alpha, transform);
    if (color.alpha() > 0)
        painter.fillPath(part.path, color);
}

// Cosmetic lines stay one device pixel wide, so they are stroked rather than filled.
void Graphics::paintPart(QPainter& painter, const Part& part, const LineStyle& style,
                         const ColorTransform& transform) {
    // Tested after the transform, which may itself change the alpha, and before outline(), so an
    // invisible stroke builds none here.
    QColor color = styleColor(style.color, style.alpha, transform);
    if (color.alpha() == 0)
        return;
    if (style.width > 0)
        CoverageFill::fill(painter, outline(part, style), color);
    else
        HairlineStroke::stroke(painter, part.path, penOf(style, color));
}

void Graphics::changed() {
    bounds_.reset();
    cache_.reset();
    revision_ = SceneRevision::bump();
}

// The pointer leads into parts_ and holds only until a part is added or erased.
QPainterPath* Graphics::fillPath() {
    return fillIndex_ ? &parts_[*fillIndex_].path : nullptr;
}

QPainterPath* Graphics::strokePath() {
    if (!strokeIndex_)
        return nullptr;
    // The caller is about to extend the path, and an outline made by an earlier hit test or paint
    // would lack the new piece.
    parts_[*strokeIndex_].outline.reset();
    return &parts_[*strokeIndex_].path;
}

bool Graphics::empty() const {
    return std::all_of(parts_.begin(), parts_.end(),
                       [](const Part& p) { return p.path.elementCount() <= 1; });
}

void Graphics::clear() {
    parts_.clear();
    line_.reset();
    fillIndex_.reset();
    strokeIndex_.reset();
    pen_ = {};
    changed();
}

// A part that never got past its first moveTo paints nothing and is removed again.
void Graphics::dropIfBlank(std::optional<std::size_t>& index) {
    // A part that drew something stays in the list; only the index goes, so later calls no longer
    // extend it.
    if (!index || parts_[*index].path.elementCount() > 1) {
        index.reset();
        return;
    }
    std::size_t gone = *index;
    parts_.erase(parts_.begin() + std::ptrdiff_t(gone));
    index.reset();
    // Erasing shifts the later parts down: with a blank fill at 0 and the stroke at 1, the
    // stroke's index becomes 0.
    for (auto* other : {&fillIndex_, &strokeIndex_})
        if (*other && **other > gone)
            --**other;
}

// Leaves line_ set, which lets beginFill reopen the stroke in the same style.
void Graphics::endStroke() {
    dropIfBlank(strokeIndex_);
}

// A style set again before anything was drawn under the last one (a material setting one per point
// it may link) takes over that part instead of replacing it, when it is the last part and only the
// moveTo to the pen that a new part would begin with.
bool Graphics::restyleBlankStroke() {
    if (!strokeIndex_ || *strokeIndex_ + 1 != parts_.size())
        return false;
    const QPainterPath& path = parts_.back().path;
    if (path.elementCount() != 1 || QPointF(path.elementAt(0)) != pen_)
        return false;
    parts_.back().style = *line_;
    parts_.back().outline.reset();
    return true;
}

// Needs line_ to be set. The path begins at the pen because a fresh QPainterPath would draw its
// first line from (0, 0).
void Graphics::startStroke() {
    QPainterPath path;
    path.moveTo(pen_);
    parts_.push_back({path, *line_, std::nullopt});
    strokeIndex_ = parts_.size() - 1;
}

void Graphics::lineStyle(double width, unsigned color, double alpha, CapsStyle caps, JointStyle joints,
                         double miterLimit) {
    // Must come before the clamp below, as std::max(NaN, 0.0) returns NaN.
    if (std::isnan(width)) {
        lineStyle();
        return;
    }
    // Set before restyleBlankStroke and startStroke, which both read it. A negative width becomes
    // 0, a cosmetic line.
    line_ = LineStyle{std::max(width, 0.0), color & 0xFFFFFF, alpha, caps, joints, miterLimit};
    if (!restyleBlankStroke()) {
        endStroke();
        startStroke();
    }
    changed();
}

void Graphics::lineStyle() {
    endStroke();
    line_.reset();
    changed();
}

// A line drawn, then beginFill and another line, leaves the parts stroke, fill, stroke.
void Graphics::beginFill(unsigned color, double alpha) {
    endFill();
    // The open stroke is split so that what it draws from here on lies above the new fill.
    endStroke();
    QPainterPath path;
    path.moveTo(pen_);
    parts_.push_back({path, FillStyle{color & 0xFFFFFF, alpha}, std::nullopt});
    fillIndex_ = parts_.size() - 1;
    if (line_)
        startStroke();
    changed();
}

// The open stroke carries on above the finished fill. No closing line is added to either path, so
// the fill closes implicitly and the stroke stays open.
void Graphics::endFill() {
    dropIfBlank(fillIndex_);
    changed();
}

// With neither path open only the pen moves, and the next part starts from there.
void Graphics::moveTo(double x, double y) {
    pen_ = {x, y};
    for (auto* path : {fillPath(), strokePath()})
        if (path)
            path->moveTo(pen_);
    changed();
}

void Graphics::lineTo(double x, double y) {
    pen_ = {x, y};
    for (auto* path : {fillPath(), strokePath()})
        if (path)
            path->lineTo(pen_);
    changed();
}

void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY) {
    pen_ = {anchorX, anchorY};
    for (auto* path : {fillPath(), strokePath()})
        if (path)
            path->quadTo(controlX, controlY, anchorX, anchorY);
    changed();
}

// A closed shape becomes its own subpath of the open fill and stroke; the pen rests at its start.
void Graphics::addClosed(const QPainterPath& shape) {
    // A shape of zero size has no elements, so the pen stays put; drawRect at (10, 20) otherwise
    // leaves it at (10, 20).
    pen_ = shape.elementCount() > 0 ? QPointF(shape.elementAt(0)) : pen_;
    for (auto* path : {fillPath(), strokePath()})
        if (path) {
            path->addPath(shape);
            // Without this a following lineTo would continue the shape's own subpath.
            path->moveTo(pen_);
        }
    changed();
}

// Centre (50, 50) with radius 10 becomes the box at (40, 40), 20 by 20.
void Graphics::drawCircle(double x, double y, double radius) {
    drawEllipse(x - radius, y - radius, radius * 2, radius * 2);
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    QPainterPath shape;
    shape.addEllipse(x, y, width, height);
    addClosed(shape);
}

void Graphics::drawRect(double x, double y, double width, double height) {
    QPainterPath shape;
    shape.addRect(x, y, width, height);
    addClosed(shape);
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    if (ellipseHeight < 0)
        ellipseHeight = ellipseWidth;
    QPainterPath shape;
    // Qt takes radii where the caller gives full corner sizes, hence the halving.
    shape.addRoundedRect(x, y, width, height, ellipseWidth / 2, ellipseHeight / 2);
    addClosed(shape);
}

Rect Graphics::bounds() const {
    if (!bounds_) {
        // united() ignores a null rectangle, so starting from one does not pull the origin into
        // the bounds.
        QRectF all;
        for (const auto& part : parts_)
            all = all.united(
                std::visit([&](const auto& style) { return partBounds(part, style); }, part.style));
        bounds_ = Rect::fromQt(all);
    }
    return *bounds_;
}

bool Graphics::hitTest(Point local) const {
    return std::any_of(parts_.begin(), parts_.end(), [&](const Part& part) {
        return std::visit([&](const auto& style) { return partHit(part, style, local.toQt()); }, part.style);
    });
}

QPainterPath Graphics::partArea(const Part& part, const LineStyle& style) {
    return outline(part, style);
}

QPainterPath Graphics::partArea(const Part& part, const FillStyle&) {
    return part.path;
}

// Boolean union is costly, so the common single-part mask skips it.
QPainterPath Graphics::area() const {
    QPainterPath all;
    for (const auto& part : parts_) {
        QPainterPath piece = std::visit([&](const auto& style) { return partArea(part, style); }, part.style);
        // Merely appending the paths would, under the even-odd rule, turn overlaps of two parts
        // into holes.
        all = all.isEmpty() ? piece : all.united(piece);
    }
    return all;
}

// The cache calls the lambda with either this painter or one on its own picture, so the parts must
// go to target. Unchanged content is drawn directly the first time, and made into a picture the
// second if its size allows.
void Graphics::paint(QPainter& painter, const ColorTransform& color) const {
    if (!empty())
        cache_.paint(painter, color, bounds(), [&](QPainter& target) { paintParts(target, color); });
}

void Graphics::paintParts(QPainter& painter, const ColorTransform& color) const {
    for (const auto& part : parts_)
        std::visit([&](const auto& style) { paintPart(painter, part, style, color); }, part.style);
}

} // namespace rt
