#include "app/utils/BounceController.h"

#include "app/utils/PressAnimation.h"

namespace velmora::utils {

void BounceController::start(const rt::DisplayObjectPtr& target, double restY) {
    PressAnimation::play(target, QStringLiteral("y"), restY - kHop, restY);
}

} // namespace velmora::utils
