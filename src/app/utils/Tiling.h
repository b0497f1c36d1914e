#pragma once

#include "runtime/render/Raster.h"

namespace velmora::utils {

// Background tiles laid side by side from the top left, the last column and row cut at the edge.
class Tiling {
public:
    // Copies tile over the whole of target, replacing its pixels.
    static void fill(rt::Raster& target, const rt::Raster& tile);
};

} // namespace velmora::utils
