#pragma once

#include "runtime/core/Rect.h"
#include "runtime/render/Raster.h"

#include <vector>

namespace velmora::utils {

// Background tiles laid side by side from the top left, the last column and row cut at the edge.
class Tiling {
public:
    // The places of the tiles of tileWidth x tileHeight that cover width x height, row by row;
    // the last row and column are cut to the edges. Empty for an empty tile.
    static std::vector<rt::Rect> cells(int width, int height, int tileWidth, int tileHeight);
    // Copies tile over the whole of target, replacing its pixels.
    static void fill(rt::Raster& target, const rt::Raster& tile);
};

} // namespace velmora::utils
