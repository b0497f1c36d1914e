/*
 * Builds mouse events, which bubble unless they are rollOver or rollOut.
 */
#include "runtime/events/MouseEvent.h"

namespace rt {

MouseEvent::MouseEvent(const QString& type) : Event(type, type != ROLL_OVER && type != ROLL_OUT) {}

} // namespace rt
