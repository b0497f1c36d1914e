#pragma once

#include "runtime/display/DisplayObject.h"

namespace velmora::utils {

// The signature drawn in the lower-right corner of an exported picture; its origin is its
// lower-right corner, so it lies up and to the left of where it is drawn.
class TessaroWatermark {
public:
    // The one piece, made on first use.
    static const rt::DisplayObject& instance();
};

} // namespace velmora::utils
