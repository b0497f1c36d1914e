#pragma once

#include "runtime/core/PropertyTarget.h"
#include "runtime/time/TweenToken.h"

#include <QString>
#include <functional>
#include <memory>

namespace velmora::utils {

// The motion shared by the press feedbacks: a property rises to its peak in 0.1 s (sine ease-out),
// then falls back to its rest over 0.5 s with a bounce, starting once the rise has ended. The motion
// runs while its PressAnimation is kept; dropping it stops the motion where it stands.
class PressAnimation {
public:
    static constexpr double kRiseSeconds = 0.1;
    static constexpr double kFallSeconds = 0.5;

    PressAnimation() = default;

    // Starts both tweens on target, which they hold weakly; onUpdate follows every step, onComplete
    // the end of the fall.
    [[nodiscard]] static PressAnimation play(const std::weak_ptr<rt::PropertyTarget>& target,
                                             const QString& property, double peak, double rest,
                                             const std::function<void()>& onUpdate = nullptr,
                                             std::function<void()> onComplete = nullptr);
    // Whether the rise or the fall still runs.
    bool active() const { return rise_.active() || fall_.active(); }

private:
    rt::TweenToken rise_;
    rt::TweenToken fall_;
};

} // namespace velmora::utils
