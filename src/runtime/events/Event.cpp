/*
 * Carries an event's state through a dispatch: beginDispatch clears the stops, setCurrent follows
 * the route, and a prevented default survives both a new dispatch and copyForDispatch.
 */
#include "runtime/events/Event.h"

#include <typeinfo>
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
    travelling_ = true;
}

std::unique_ptr<Event> Event::copyForDispatch() const {
    auto copy = clone();
    [[maybe_unused]] const Event& made = *copy;
    // A subclass that inherits clone() would be copied as its parent class, losing its fields and
    // failing as<T>() in listeners.
    Q_ASSERT_X(typeid(made) == typeid(*this), "Event::copyForDispatch", "an event class lacks its clone()");
    copy->propagationStopped_ = copy->immediateStopped_ = copy->travelling_ = false;
    return copy;
}

void Event::setCurrent(EventDispatcher* current, EventPhase phase) {
    currentTarget_ = current;
    phase_ = phase;
}

} // namespace rt
