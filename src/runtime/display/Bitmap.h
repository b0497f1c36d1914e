#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/render/Raster.h"
#include "runtime/render/ScaledCopy.h"

#include <memory>

namespace rt {

// A leaf showing a raster at its origin, one unit per pixel. Several bitmaps may share one raster;
// its whole rectangle counts for bounds and hits, transparent pixels included.
class Bitmap : public DisplayObject {
public:
    static std::shared_ptr<Bitmap> create(std::shared_ptr<Raster> bitmapData = nullptr,
                                          bool smoothing = false);

    const std::shared_ptr<Raster>& bitmapData() const { return bitmapData_; }
    void setBitmapData(std::shared_ptr<Raster> raster);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool smoothing);

    void paintContent(QPainter& painter, const ColorTransform& color) const override;
    Rect contentBounds() const override;
    // Follows the raster's pixels too.
    std::uint64_t contentRevision() const override;
    // Where the raster's pixels changed, unless the raster or the smoothing was replaced since.
    std::optional<QRegion> contentChangedSince(std::uint64_t revision) const override;
    bool hitTestContent(Point local) const override { return contentBounds().contains(local); }

protected:
    Bitmap(std::shared_ptr<Raster> bitmapData, bool smoothing)
        : bitmapData_(std::move(bitmapData)), smoothing_(smoothing) {}

private:
    std::shared_ptr<Raster> bitmapData_;
    bool smoothing_;
    std::uint64_t revision_ = 0;
    // The raster as last shown at a scale, refreshed where its pixels change.
    mutable ScaledCopy shown_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

} // namespace rt
