#pragma once

#include "runtime/events/Event.h"

namespace rt {

// Raised by a Timer: "timer" on every tick, "timerComplete" after the last tick of a counted run.
class TimerEvent : public Event {
public:
    std::unique_ptr<Event> clone() const override { return std::make_unique<TimerEvent>(*this); }
    explicit TimerEvent(QString type) : Event(std::move(type)) {}

    static inline const QString TIMER = QStringLiteral("timer");
    static inline const QString TIMER_COMPLETE = QStringLiteral("timerComplete");
};

} // namespace rt
