#pragma once

#include "runtime/events/Event.h"

#include <memory>

namespace rt {

class InteractiveObject;

// The soft keyboard appeared or went away. Raised on the focused object (the stage when nothing has
// the focus) and bubbles; the stage's softKeyboardRect already holds the new rectangle.
class SoftKeyboardEvent : public Event {
public:
    std::unique_ptr<Event> clone() const override { return std::make_unique<SoftKeyboardEvent>(*this); }
    explicit SoftKeyboardEvent(const QString& type) : Event(type, true, false) {}

    // The object that had the focus when the keyboard changed.
    std::weak_ptr<InteractiveObject> relatedObject;

    static inline const QString ACTIVATE = QStringLiteral("softKeyboardActivate");
    static inline const QString DEACTIVATE = QStringLiteral("softKeyboardDeactivate");
};

} // namespace rt
