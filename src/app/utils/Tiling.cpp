/*
 * Lays a grid of cells over an area from its top left; the fill copies a tile into each cell of
 * that same grid.
 */
#include "app/utils/Tiling.h"

#include <algorithm>

namespace velmora::utils {

std::vector<rt::Rect> Tiling::cells(int width, int height, int tileWidth, int tileHeight) {
    std::vector<rt::Rect> placed;
    // A step of 0 would keep the loops below from ever ending.
    if (tileWidth <= 0 || tileHeight <= 0)
        return placed;
    // Width 250 with 100-wide tiles gives cells at 0, 100 and 200, the last 50 wide.
    for (int y = 0; y < height; y += tileHeight)
        for (int x = 0; x < width; x += tileWidth)
            placed.push_back({double(x), double(y), double(std::min(tileWidth, width - x)),
                              double(std::min(tileHeight, height - y))});
    return placed;
}

void Tiling::fill(rt::Raster& target, const rt::Raster& tile) {
    for (const rt::Rect& cell : cells(target.width(), target.height(), tile.width(), tile.height()))
        target.copyPixels(tile, {0, 0, cell.width, cell.height}, {cell.x, cell.y});
}

} // namespace velmora::utils
