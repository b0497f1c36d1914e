#pragma once

#include "runtime/events/Event.h"

namespace rt {

// The answer of a loader or service: "complete" with the loaded text, "ioError" and "securityError"
// with a message, "select" with a chosen path. status is the HTTP status where there is one, else 0.
class DataEvent : public Event {
public:
    std::unique_ptr<Event> clone() const override { return std::make_unique<DataEvent>(*this); }
    DataEvent(QString type, QString text, int status = 0)
        : Event(std::move(type)), text_(std::move(text)), status_(status) {}

    // The loaded text, the message or the path, as the type says.
    const QString& text() const { return text_; }
    // The HTTP status of the answer; 0 where there was none.
    int status() const { return status_; }

private:
    QString text_;
    int status_;
};

} // namespace rt
