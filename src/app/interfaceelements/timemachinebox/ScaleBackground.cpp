/*
 * Draws the tick strip by filling a fresh raster with copies of one tile that is made at
 * construction.
 */
#include "app/interfaceelements/timemachinebox/ScaleBackground.h"

#include "app/utils/Tiling.h"

#include <cmath>

namespace velmora::interfaceelements::timemachinebox {

std::shared_ptr<ScaleBackground> ScaleBackground::create() {
    return std::shared_ptr<ScaleBackground>(new ScaleBackground());
}

ScaleBackground::ScaleBackground() : rt::Bitmap(nullptr, false), tile_(TimeScalePattern::create()) {}

void ScaleBackground::updateSize(double width) {
    // Rounds up so that a partial pixel is covered: 300.2 gives 301. Negative widths count as 0.
    const int w = static_cast<int>(std::ceil(std::max(width, 0.0)));
    auto raster = std::make_shared<rt::Raster>(std::max(w, 1), kHeight, true, 0);
    utils::Tiling::fill(*raster, *tile_);
    setBitmapData(raster);
}

} // namespace velmora::interfaceelements::timemachinebox
