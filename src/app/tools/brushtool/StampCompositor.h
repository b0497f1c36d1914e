#pragma once

#include "runtime/Point.h"
#include "runtime/Raster.h"

namespace velmora::tools::brushtool {

// Composites a stamp over a canvas by the stamp's alpha, as a plain rectangle at whole pixels.
//
// Stamps are blended here rather than through Raster::copyPixels: opening a painter on the canvas
// costs about 0.4 us, five times the blend of a small stamp, and the brush places one stamp per
// pointer sample. The blend is the premultiplied source-over of the raster engine with the same
// rounding, so the pixels agree with the painter's. From kPainterPixels on, the painter's wider
// vector blend outweighs its set-up and the stamp goes through it.
class StampCompositor {
public:
    static constexpr qint64 kPainterPixels = 40 * 40;

    // Composites stamp over canvas with its top-left corner at corner, each coordinate rounded to
    // the nearest whole pixel (halves upward); what falls outside the canvas is cut away. Counts as
    // one change of the canvas.
    static void composite(rt::Raster& canvas, const rt::Raster& stamp, rt::Point corner);
};

} // namespace velmora::tools::brushtool
