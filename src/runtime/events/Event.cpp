#include "runtime/events/Event.h"

#include <utility>

namespace rt {

Event::Event(QString type, bool bubbles, bool cancelable)
    : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}

void Event::preventDefault() {
    if (cancelable_)
        defaultPrevented_ = true;
}

void Event::beginDispatch(EventDispatcher* target) {
    target_ = target;
    propagationStopped_ = immediateStopped_ = false;
}

void Event::setCurrent(EventDispatcher* current, EventPhase phase) {
    currentTarget_ = current;
    phase_ = phase;
}

} // namespace rt
