#pragma once

#include "runtime/events/Event.h"

namespace velmora::userinterface::customscrollbar {

// What a scroll bar reports on itself: the user moved the thumb ("scroll", with the new scroll
// value) or ended a drag ("scroll_ok", position 0: listeners read the bar's scroll).
class ScrollEvent : public rt::Event {
public:
    std::unique_ptr<rt::Event> clone() const override { return std::make_unique<ScrollEvent>(*this); }
    explicit ScrollEvent(QString type, double position = 0, bool bubbles = false)
        : Event(std::move(type), bubbles), position(position) {}

    double position;

    static inline const QString SCROLL = QStringLiteral("scroll");
    static inline const QString SCROLL_OK = QStringLiteral("scroll_ok");
    // Declared for lists that page; nothing sends them.
    static inline const QString NEXT = QStringLiteral("next");
    static inline const QString PREVIOUS = QStringLiteral("previous");
};

} // namespace velmora::userinterface::customscrollbar
