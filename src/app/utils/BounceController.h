#pragma once

#include "app/utils/PressAnimation.h"
#include "runtime/display/DisplayObject.h"

#include <map>

namespace velmora::utils {

// A hop that acknowledges a press: the target rises 10 units above its rest y in 0.1 s and falls
// back with a bounce over 0.5 s. The tweens hold the target weakly; the hops are kept here until they
// end, and a new hop of a target replaces the one it had.
class BounceController {
public:
    static constexpr double kHop = 10;

    // Starts the hop of target from restY.
    static void start(const rt::DisplayObjectPtr& target, double restY);

private:
    static inline std::map<const rt::DisplayObject*, PressAnimation> hops_;
};

} // namespace velmora::utils
