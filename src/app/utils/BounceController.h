#pragma once

#include "runtime/display/DisplayObject.h"

namespace velmora::utils {

// A hop that acknowledges a press: the target rises 10 units above its rest y in 0.1 s and falls
// back with a bounce over 0.5 s. The tweens hold the target weakly.
class BounceController {
public:
    static constexpr double kHop = 10;

    // Starts the hop of target from restY.
    static void start(const rt::DisplayObjectPtr& target, double restY);
};

} // namespace velmora::utils
