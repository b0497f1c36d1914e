#include "runtime/render/Renderer.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

#include <QPainter>
#include <QPolygonF>
#include <optional>
#include <vector>

namespace rt {

namespace {

const Graphics* graphicsOf(const DisplayObject& node) {
    if (auto* shape = dynamic_cast<const Shape*>(&node))
        return &shape->graphics();
    if (auto* sprite = dynamic_cast<const Sprite*>(&node))
        return &sprite->graphics();
    return nullptr;
}

// A mask cuts by the shape of its drawing; other content (a bitmap) cuts by its rectangle.
QPainterPath localArea(const DisplayObject& node) {
    if (const Graphics* graphics = graphicsOf(node))
        return graphics->area();
    QPainterPath path;
    if (Rect bounds = node.contentBounds(); !bounds.isEmpty())
        path.addRect(bounds.toQt());
    return path;
}

void addArea(QPainterPath& all, const DisplayObject& node, const Matrix& world) {
    QPainterPath piece = world.toQt().map(localArea(node));
    if (!piece.isEmpty())
        all = all.isEmpty() ? piece : all.united(piece);
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&node))
        for (const auto& child : container->children())
            addArea(all, *child, child->matrix() * world);
}

// The rectangle a path outlines when it is one rectangle on the axes: a clip by a rectangle costs a
// fraction of a clip by a path, which is rasterised over the whole device.
std::optional<QRectF> rectangleOf(const QPainterPath& path) {
    std::vector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        const bool opensOutline =
            e.isMoveTo() && i + 1 < path.elementCount() && path.elementAt(i + 1).isLineTo();
        if (e.isCurveTo() || (opensOutline && !points.empty()))
            return std::nullopt;
        if (e.isLineTo() || opensOutline)
            points.emplace_back(e.x, e.y);
    }
    if (points.size() == 5 && points.front() == points.back())
        points.pop_back();
    if (points.size() != 4)
        return std::nullopt;
    const QRectF box = QPolygonF(QList<QPointF>(points.begin(), points.end())).boundingRect();
    for (std::size_t i = 0; i < 4; ++i) {
        const QPointF a = points[i], b = points[(i + 1) % 4];
        const bool onCorner =
            (a.x() == box.left() || a.x() == box.right()) && (a.y() == box.top() || a.y() == box.bottom());
        if (!onCorner || (a.x() == b.x()) == (a.y() == b.y()))
            return std::nullopt;
    }
    return box;
}

// How far antialiased edges and one-pixel lines reach beyond the content's bounds.
constexpr int kReach = 2;

} // namespace

Renderer::Renderer(QPainter& painter, const DisplayObject& root, const Matrix& placement)
    : painter_(painter), treeToDevice_(root.concatenatedMatrix().inverted() * placement) {
    if (painter.hasClipping())
        clip_ = painter.transform().map(painter.clipRegion());
}

void Renderer::render(QPainter& painter, const DisplayObject& root, const Matrix& placement,
                      const ColorTransform& color, bool antialias) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    Renderer(painter, root, placement).paintSubtree(root, placement, color);
    painter.restore();
}

bool Renderer::antialiasFor(const DisplayObject& node) {
    const Stage* stage = node.stage();
    return !stage || stage->quality() != StageQuality::Low;
}

bool Renderer::transparent(const ColorTransform& color) {
    return color.alphaMultiplier <= 0 && color.alphaOffset <= 0;
}

QRect Renderer::reach(const Rect& bounds, const Matrix& world) {
    if (bounds.isEmpty())
        return {};
    return world.transformRect(bounds).toQt().toAlignedRect().adjusted(-kReach, -kReach, kReach, kReach);
}

bool Renderer::hidden(const DisplayObject& node) {
    return !node.visible() || node.alpha() <= 0 || node.maskedObject() != nullptr;
}

void Renderer::paintNode(const DisplayObject& node, const Matrix& parentWorld,
                         const ColorTransform& parentColor) {
    if (hidden(node))
        return;
    ColorTransform color = parentColor;
    color.concat(node.colorTransformWithAlpha());
    paintSubtree(node, node.matrix() * parentWorld, color);
}

// Paints node's content and subtree at world; save and restore only where a mask needs them.
void Renderer::paintSubtree(const DisplayObject& node, const Matrix& world, const ColorTransform& color) {
    if (transparent(color))
        return;
    const DisplayObject* mask = node.mask().get();
    if (mask && !clipTo(*mask))
        return;
    painter_.setTransform(world.toQt());
    if (!outsideClip(node, world))
        node.paintContent(painter_, color);
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&node))
        for (const auto& child : container->children())
            paintNode(*child, world, color);
    if (mask)
        painter_.restore();
}

// Nothing of a masked subtree shows outside its mask, so a mask outside the clip saves nothing and
// ends the walk there.
bool Renderer::clipTo(const DisplayObject& mask) {
    const QPainterPath area = maskArea(mask);
    if (clip_ && !clip_->intersects(area.boundingRect().toAlignedRect()))
        return false;
    painter_.save();
    painter_.resetTransform();
    if (const std::optional<QRectF> box = rectangleOf(area))
        painter_.setClipRect(*box, Qt::IntersectClip);
    else
        painter_.setClipPath(area, Qt::IntersectClip);
    return true;
}

// A repaint of a few damaged rectangles skips the content elsewhere (text would be shaped, paths
// filled, only to be clipped away). Content with no bounds is always painted.
bool Renderer::outsideClip(const DisplayObject& node, const Matrix& world) const {
    if (!clip_)
        return false;
    const QRect area = reach(node.contentBounds(), world);
    return !area.isEmpty() && !clip_->intersects(area);
}

QPainterPath Renderer::maskArea(const DisplayObject& mask) const {
    QPainterPath all;
    addArea(all, mask, mask.concatenatedMatrix() * treeToDevice_);
    return all;
}

} // namespace rt
