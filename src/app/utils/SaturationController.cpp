/*
 * Runs a brightness pulse by letting PressAnimation tween the property "s" of the controller
 * itself. Each step first stores the new factor through setNumericProperty(), then the update
 * callback has apply() turn it into a colour transform on the target. The shared set running_ owns
 * the pulse from create() until finish().
 */
#include "app/utils/SaturationController.h"

namespace velmora::utils {

namespace {

const QString kSaturation = QStringLiteral("s");

} // namespace

std::shared_ptr<SaturationController> SaturationController::create(const rt::DisplayObjectPtr& target,
                                                                   double multiplier) {
    std::shared_ptr<SaturationController> pulse(new SaturationController(target));
    // The set takes ownership before the start, because the tweens and both callbacks hold the
    // pulse only weakly.
    running_.insert(pulse);
    pulse->start(multiplier);
    return pulse;
}

void SaturationController::start(double multiplier) {
    const std::weak_ptr<SaturationController> self = weak_from_this();
    // The callbacks capture a weak pointer: animation_ belongs to the pulse, so a strong one could
    // form a cycle that keeps it alive.
    animation_ = PressAnimation::play(
        self, kSaturation, kPeak * multiplier, 1,
        [self] {
            if (const auto pulse = self.lock())
                pulse->apply();
        },
        [self] {
            if (const auto pulse = self.lock())
                pulse->finish();
        });
}

// The runtime keeps a node's opacity apart from its colour transform, so the transform's own
// opacity multiplier stays 1 and the target's opacity is kept as it is.
void SaturationController::apply() {
    const auto target = target_.lock();
    if (!target)
        return;
    rt::ColorTransform color;
    color.redMultiplier = color.greenMultiplier = color.blueMultiplier = s_;
    target->setColorTransform(color);
}

void SaturationController::finish() {
    finished_ = true;
    target_.reset();
    // This may drop the last lasting owner; the pointer locked by the completion callback keeps
    // the object valid until this call returns.
    running_.erase(shared_from_this());
}

std::optional<double> SaturationController::numericProperty(const QString& name) const {
    return name == kSaturation ? std::optional<double>(s_) : std::nullopt;
}

bool SaturationController::setNumericProperty(const QString& name, double value) {
    if (name != kSaturation)
        return false;
    s_ = value;
    return true;
}

} // namespace velmora::utils
