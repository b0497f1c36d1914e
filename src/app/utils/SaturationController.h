#pragma once

#include "app/utils/PressAnimation.h"
#include "runtime/core/PropertyTarget.h"
#include "runtime/display/DisplayObject.h"

#include <memory>
#include <set>

namespace velmora::utils {

// A brightness pulse that acknowledges a press: the target's red, green and blue are multiplied by
// a factor that rises from 1 to 1.95 x multiplier in 0.1 s and falls back with a bounce over 0.5 s.
// Its opacity is left alone, so a half-transparent button stays half-transparent. A pulse keeps
// itself alive until it ends and holds its target weakly.
class SaturationController : public rt::PropertyTarget,
                             public std::enable_shared_from_this<SaturationController> {
public:
    static constexpr double kPeak = 1.95;

    // Starts a pulse on target; the returned handle is for watching it, not needed to keep it going.
    static std::shared_ptr<SaturationController> create(const rt::DisplayObjectPtr& target,
                                                        double multiplier = 1);
    // Pulses still running.
    static std::size_t running() { return running_.size(); }

    double saturation() const { return s_; }
    bool finished() const { return finished_; }

    std::optional<double> numericProperty(const QString& name) const override;
    bool setNumericProperty(const QString& name, double value) override;

private:
    SaturationController(const rt::DisplayObjectPtr& target) : target_(target) {}
    void start(double multiplier);
    void apply();
    void finish();

    static inline std::set<std::shared_ptr<SaturationController>> running_;

    std::weak_ptr<rt::DisplayObject> target_;
    double s_ = 1;
    bool finished_ = false;
    PressAnimation animation_;
};

} // namespace velmora::utils
