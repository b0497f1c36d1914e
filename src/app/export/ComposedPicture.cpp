/*
 * Composes the export picture in layers, from the bottom up: the frame colour fills the new
 * raster, a white rectangle covers the document's area, then come the watermark, if framed, and
 * the canvas.
 */
#include "app/export/ComposedPicture.h"

#include "app/utils/TessaroWatermark.h"
#include "runtime/render/Raster.h"

#include <cmath>

namespace velmora::export_ {

ComposedPicture::ComposedPicture(const rt::DisplayObject& canvas, const rt::Rect& document)
    : canvas_(canvas), document_(document) {}

std::shared_ptr<rt::Raster> ComposedPicture::render(bool withFrame, double scale) const {
    const int width = int(std::floor(document_.width * scale));
    const int height = int(std::floor(document_.height * scale));
    if (width <= 0 || height <= 0)
        return nullptr;
    const int inset = withFrame ? kFrameSide : 0;
    // The border is not scaled: a 200 by 100 document at scale 2 gives a framed raster of 410 by
    // 239.
    auto raster = std::make_shared<rt::Raster>(width + (withFrame ? 2 * kFrameSide : 0),
                                               height + (withFrame ? kFrameSide + kFrameFoot : 0), false,
                                               0xFF000000 | kFrameColor);
    if (raster->disposed())
        return nullptr;
    raster->fillRect({double(inset), double(inset), document_.width * scale, document_.height * scale},
                     0xFFFFFFFF);
    if (withFrame) {
        rt::Matrix corner;
        corner.translate(raster->width(), raster->height());
        raster->draw(utils::TessaroWatermark::instance(), corner, {}, std::nullopt, true);
    }
    rt::Matrix place;
    place.scale(scale, scale);
    // Translating after scaling keeps the inset at 5 pixels, so at scale 2 the document point (10,
    // 10) lands on (25, 25).
    place.translate(inset, inset);
    raster->draw(canvas_, place, {}, std::nullopt, true);
    return raster;
}

} // namespace velmora::export_
