#pragma once

#include "runtime/core/Point.h"

namespace velmora::tools {

// One reading of a live stroke's input, as the controller hands it to the tool: where the finger
// or the pointer is and which one it is. Only the recorded impact carries times.
struct Sample {
    // In document units.
    rt::Point position;
    // -1 for the mouse or primary pointer, else the touch point's id.
    int touch = -1;
};

} // namespace velmora::tools
