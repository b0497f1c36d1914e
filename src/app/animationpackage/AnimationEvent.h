#pragma once

#include "app/events/AdvancedEvent.h"

namespace velmora::animationpackage {

// The start or end of an animation, sent on the animation itself; it does not bubble.
class AnimationEvent : public events::AdvancedEvent {
public:
    explicit AnimationEvent(QString type, rt::Value data = {})
        : AdvancedEvent(std::move(type), std::move(data)) {}

    static inline const QString ANIMATION_START = QStringLiteral("animation_start");
    static inline const QString ANIMATION_STOP = QStringLiteral("animation_stop");
};

} // namespace velmora::animationpackage
