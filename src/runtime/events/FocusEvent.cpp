/*
 * Builds bubbling focus events, of which only the two change types are cancelable.
 */
#include "runtime/events/FocusEvent.h"

namespace rt {

FocusEvent::FocusEvent(const QString& type)
    : Event(type, true, type == KEY_FOCUS_CHANGE || type == MOUSE_FOCUS_CHANGE) {}

} // namespace rt
