#include "runtime/render/PaintCache.h"

#include <QPainter>
#include <cmath>

namespace rt {

namespace {

// Larger pictures cost more memory than their blit saves.
constexpr qint64 maxPixels = 4'000'000;

} // namespace

// The next paint is the first of new content, whatever the key it comes with.
// Content that changes with every call (a material's lines) resets an empty picture again and again.
void PaintCache::reset() {
    fresh_ = true;
    if (!picture_.isNull())
        picture_ = QImage();
}

void PaintCache::paint(QPainter& painter, const ColorTransform& color, const Rect& bounds,
                       const std::function<void(QPainter&)>& content) {
    QTransform world = painter.transform();
    double wholeX = std::floor(world.dx()), wholeY = std::floor(world.dy());
    QTransform within(world.m11(), world.m12(), world.m21(), world.m22(), world.dx() - wholeX,
                      world.dy() - wholeY);
    Key key{within, color, painter.testRenderHint(QPainter::Antialiasing)};
    bool cacheable = painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    repeats_ = cacheable && key == key_ && !fresh_ ? repeats_ + 1 : 0;
    fresh_ = false;
    if (repeats_ == 0)
        picture_ = QImage();
    key_ = key;
    if (repeats_ == 1)
        build(key, bounds, content);
    if (picture_.isNull()) {
        content(painter);
        return;
    }
    painter.setTransform(QTransform::fromTranslate(wholeX + offset_.x(), wholeY + offset_.y()));
    painter.drawImage(0, 0, picture_);
    painter.setTransform(world);
}

// The picture covers the device bounds with a margin for antialiased and one-pixel edges.
void PaintCache::build(const Key& key, const Rect& bounds, const std::function<void(QPainter&)>& content) {
    QRect area = key.transform.mapRect(bounds.toQt()).toAlignedRect().adjusted(-2, -2, 2, 2);
    if (bounds.isEmpty() || qint64(area.width()) * area.height() > maxPixels)
        return;
    picture_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture_.fill(Qt::transparent);
    offset_ = area.topLeft();
    QPainter painter(&picture_);
    painter.setRenderHint(QPainter::Antialiasing, key.antialias);
    painter.setTransform(key.transform * QTransform::fromTranslate(-area.x(), -area.y()));
    content(painter);
}

} // namespace rt
