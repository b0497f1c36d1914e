/*
 * Starts hops and keeps them by the target's address; each start first drops the hops that have
 * ended.
 */
#include "app/utils/BounceController.h"

namespace velmora::utils {

void BounceController::start(const rt::DisplayObjectPtr& target, double restY) {
    std::erase_if(hops_, [](const auto& hop) { return !hop.second.active(); });
    hops_[target.get()] = PressAnimation::play(target, QStringLiteral("y"), restY - kHop, restY);
}

} // namespace velmora::utils
