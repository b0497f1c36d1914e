#pragma once

#include "runtime/core/Rect.h"

#include <memory>

namespace rt {
class DisplayObject;
class Raster;
} // namespace rt

namespace velmora::export_ {

// The document rendered for saving: the whole document at document coordinates times a scale on
// white, whatever the canvas's own pan, zoom and opacity, so that every export (the gallery, a share,
// a time-lapse frame) shows the same picture. With a frame the picture stands at (5, 5) in a
// 0xF4F4F4 border of 5 units, 34 below, with the watermark in the lower-right corner. Placed
// pictures are part of it (the vector layer is in the canvas); their selection frames are gone by
// then, since the press that starts any export deselects.
class ComposedPicture {
public:
    static constexpr int kFrameSide = 5;
    static constexpr int kFrameFoot = 34;
    static constexpr unsigned kFrameColor = 0xF4F4F4;

    // canvas holds the layers and whatever is placed among them; document is the document's
    // rectangle. Both are read at each render and must outlive the picture.
    ComposedPicture(const rt::DisplayObject& canvas, const rt::Rect& document);

    // A new opaque raster, owned by the caller; null when the document is empty or the raster
    // cannot be made.
    std::shared_ptr<rt::Raster> render(bool withFrame = false, double scale = 1) const;

private:
    const rt::DisplayObject& canvas_;
    const rt::Rect& document_;
};

} // namespace velmora::export_
