/*
 * Covers a raster with copies of one tile, stepping by the tile's own size; an empty tile is
 * refused first, since a zero step would keep the loops from ending.
 */
#include "app/utils/Tiling.h"

namespace velmora::utils {

void Tiling::fill(rt::Raster& target, const rt::Raster& tile) {
    if (tile.width() <= 0 || tile.height() <= 0)
        return;
    for (int y = 0; y < target.height(); y += tile.height())
        for (int x = 0; x < target.width(); x += tile.width())
            target.copyPixels(tile, tile.rect(), {double(x), double(y)});
}

} // namespace velmora::utils
