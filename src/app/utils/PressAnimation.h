#pragma once

#include "runtime/core/PropertyTarget.h"

#include <QString>
#include <functional>
#include <memory>

namespace velmora::utils {

// The motion shared by the press feedbacks: a property rises to its peak in 0.1 s (sine ease-out),
// then falls back to its rest over 0.5 s with a bounce, starting once the rise has ended.
class PressAnimation {
public:
    static constexpr double kRiseSeconds = 0.1;
    static constexpr double kFallSeconds = 0.5;

    // Starts both tweens on target, which they hold weakly; onUpdate follows every step, onComplete
    // the end of the fall.
    static void play(const std::weak_ptr<rt::PropertyTarget>& target, const QString& property, double peak,
                     double rest, const std::function<void()>& onUpdate = nullptr,
                     std::function<void()> onComplete = nullptr);
};

} // namespace velmora::utils
