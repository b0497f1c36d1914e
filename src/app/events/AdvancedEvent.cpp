/*
 * Builds the event by moving its type and data value into place.
 */
#include "app/events/AdvancedEvent.h"

namespace velmora::events {

AdvancedEvent::AdvancedEvent(QString type, rt::Value data, bool bubbles, bool cancelable)
    : rt::Event(std::move(type), bubbles, cancelable), data_(std::move(data)) {}

} // namespace velmora::events
