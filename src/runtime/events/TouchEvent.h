#pragma once

#include "runtime/events/Event.h"

namespace rt {

// One finger's contact, bubbling from the node under it. Each finger keeps its touchPointID from
// begin to end; the primary one is the first down while no other was.
class TouchEvent : public Event {
public:
    std::unique_ptr<Event> clone() const override { return std::make_unique<TouchEvent>(*this); }
    explicit TouchEvent(const QString& type) : Event(type, true) {}

    int touchPointID = 0;
    bool isPrimaryTouchPoint = false;
    double stageX = 0, stageY = 0;
    double localX = 0, localY = 0;
    bool ctrlKey = false, shiftKey = false, altKey = false;

    static inline const QString TOUCH_BEGIN = QStringLiteral("touchBegin");
    static inline const QString TOUCH_MOVE = QStringLiteral("touchMove");
    static inline const QString TOUCH_END = QStringLiteral("touchEnd");
};

} // namespace rt
