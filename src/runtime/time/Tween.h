#pragma once

#include <QEasingCurve>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace rt {

// What to animate: named numeric properties towards target values, over `time` seconds after `delay`
// seconds, along a Penner easing curve. Handed to Tweener::addTween.
struct Tween {
    struct Property {
        QString name;
        double to = 0;
    };

    std::vector<Property> properties = {};
    double time = 0;  // seconds
    double delay = 0; // seconds
    QEasingCurve::Type easing = QEasingCurve::OutExpo;
    std::function<void()> onUpdate = nullptr;   // after every step that moved the properties
    std::function<void()> onComplete = nullptr; // once, after the properties reached their targets

    // The curve for a Penner name ("linear", "easeOutExpo", "easeInOutSine", "easeOutBounce", ...;
    // case does not matter); nothing for an unknown name.
    static std::optional<QEasingCurve::Type> easingNamed(const QString& name);
};

} // namespace rt
