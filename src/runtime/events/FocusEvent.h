#pragma once

#include "runtime/events/Event.h"

#include <memory>

namespace rt {

class InteractiveObject;

// A change of keyboard focus. All types bubble; keyFocusChange and mouseFocusChange can be cancelled
// to keep the focus where it is.
class FocusEvent : public Event {
public:
    std::unique_ptr<Event> clone() const override { return std::make_unique<FocusEvent>(*this); }
    explicit FocusEvent(const QString& type);

    // focusIn: the node that lost the focus; the others: the node that would get it.
    std::weak_ptr<InteractiveObject> relatedObject;
    bool shiftKey = false;
    unsigned keyCode = 0;

    static inline const QString FOCUS_IN = QStringLiteral("focusIn");
    static inline const QString FOCUS_OUT = QStringLiteral("focusOut");
    static inline const QString KEY_FOCUS_CHANGE = QStringLiteral("keyFocusChange");
    static inline const QString MOUSE_FOCUS_CHANGE = QStringLiteral("mouseFocusChange");
};

} // namespace rt
