#pragma once

#include "runtime/display/Sprite.h"

namespace art {

// The colour preview: a large round swatch "h_cl" in a white rim with a soft shadow, centred on
// its origin.
class ColorExampleArt {
public:
    static constexpr double kRadius = 54;

    // Adds the preview's pieces to example and returns the swatch, drawn white for tinting.
    static rt::DisplayObjectPtr addPieces(rt::Sprite& example);
};

} // namespace art
