/*
 * Shows a shared raster and reports when and where its picture changed. The setters stamp a fresh
 * scene revision into revision_, which is then weighed against the raster's own revision to tell a
 * repaint whether a known area is enough.
 */
#include "runtime/display/Bitmap.h"

#include "runtime/core/SceneRevision.h"

#include <QPainter>

namespace rt {

std::shared_ptr<Bitmap> Bitmap::create(std::shared_ptr<Raster> bitmapData, bool smoothing) {
    return std::shared_ptr<Bitmap>(new Bitmap(std::move(bitmapData), smoothing));
}

void Bitmap::setBitmapData(std::shared_ptr<Raster> raster) {
    if (bitmapData_ == raster)
        return;
    bitmapData_ = std::move(raster);
    revision_ = SceneRevision::bump();
}

void Bitmap::setSmoothing(bool smoothing) {
    if (smoothing_ == smoothing)
        return;
    smoothing_ = smoothing;
    revision_ = SceneRevision::bump();
}

void Bitmap::paintContent(QPainter& painter, const ColorTransform& color) const {
    if (!bitmapData_)
        return;
    // The scaled copy serves uncoloured painting only; when it declines, the raster is painted
    // directly below.
    if (color.isIdentity() && shown_.paint(painter, *bitmapData_, smoothing_))
        return;
    if (color.isIdentity() || !color.isOpacity()) {
        bitmapData_->paint(painter, color, smoothing_);
        return;
    }
    // A fade is the painter's opacity: a recoloured copy would cost a copy of every pixel each frame.
    const qreal opacity = painter.opacity();
    painter.setOpacity(opacity * color.alphaMultiplier);
    bitmapData_->paint(painter, {}, smoothing_);
    painter.setOpacity(opacity);
}

std::uint64_t Bitmap::contentRevision() const {
    // Swapping in a raster with an older revision still raises the result, because the swap itself
    // took a new one.
    return std::max(revision_, bitmapData_ ? bitmapData_->revision() : 0);
}

std::optional<QRegion> Bitmap::contentChangedSince(std::uint64_t revision) const {
    // Nothing is returned here because a new raster or smoothing can alter every pixel, not just a
    // region.
    if (revision_ > revision || !bitmapData_)
        return std::nullopt;
    return bitmapData_->changedSince(revision);
}

Rect Bitmap::contentBounds() const {
    return bitmapData_ ? bitmapData_->rect() : Rect{};
}

} // namespace rt
