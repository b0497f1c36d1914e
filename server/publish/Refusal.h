#pragma once

#include <QHttpServerResponse>
#include <QString>

namespace publish {

// Why a request is not served: an HTTP status and one plain line for the caller to read.
class Refusal {
public:
    using Status = QHttpServerResponse::StatusCode;

    Refusal(Status status, QString message) : status_(status), message_(std::move(message)) {}

    Status status() const { return status_; }
    const QString& message() const { return message_; }
    // The answer: the status with the message as a plain-text body.
    QHttpServerResponse response() const;

private:
    Status status_;
    QString message_;
};

} // namespace publish
