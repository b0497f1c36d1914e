#pragma once

#include "runtime/display/DisplayObject.h"

namespace velmora::utils {

// Tinting a piece with a colour: it shows that flat colour in its own shape and opacity.
struct Tint {
    // Red, green and blue multipliers 0, opacity multiplier 1, offsets the colour's bytes.
    static void apply(rt::DisplayObject& piece, unsigned color);
};

} // namespace velmora::utils
