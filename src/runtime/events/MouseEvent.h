#pragma once

#include "runtime/events/Event.h"

#include <memory>

namespace rt {

class InteractiveObject;

// A pointer event. Positions are in stage units (stageX/Y) and in the target's space (localX/Y).
// Every type bubbles except rollOver and rollOut, which go to each node entered or left.
class MouseEvent : public Event {
public:
    std::unique_ptr<Event> clone() const override { return std::make_unique<MouseEvent>(*this); }
    explicit MouseEvent(const QString& type);

    double stageX = 0, stageY = 0;
    double localX = 0, localY = 0;
    bool buttonDown = false;
    bool ctrlKey = false, shiftKey = false, altKey = false;
    // Wheel steps, positive away from the user.
    int delta = 0;
    // rollOver: the node the pointer came from; rollOut: the node it went to.
    std::weak_ptr<InteractiveObject> relatedObject;

    static inline const QString MOUSE_DOWN = QStringLiteral("mouseDown");
    static inline const QString MOUSE_UP = QStringLiteral("mouseUp");
    static inline const QString MOUSE_MOVE = QStringLiteral("mouseMove");
    static inline const QString CLICK = QStringLiteral("click");
    static inline const QString ROLL_OVER = QStringLiteral("rollOver");
    static inline const QString ROLL_OUT = QStringLiteral("rollOut");
    static inline const QString MOUSE_WHEEL = QStringLiteral("mouseWheel");
};

} // namespace rt
