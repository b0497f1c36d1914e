#include "app/utils/TessaroWatermark.h"

#include "art/StatusArt.h"

namespace velmora::utils {

const rt::DisplayObject& TessaroWatermark::instance() {
    // Kept for the whole run and never destroyed: it is only ever drawn into rasters.
    static const auto* const mark = new rt::SpritePtr(art::StatusArt::watermark());
    return **mark;
}

} // namespace velmora::utils
