#pragma once

#include "runtime/events/EventDispatcher.h"
#include "runtime/services/InFlight.h"
#include "runtime/services/UrlRequest.h"
#include "runtime/time/NextTurn.h"

#include <QMetaObject>
#include <QPointer>

class QNetworkReply;

namespace rt {

// Sends one HTTP request at a time on the application thread and answers, on a later turn, with a
// DataEvent: "complete" with the body as UTF-8 text and the status; "ioError" when the server cannot
// be reached or answers with an error status; "securityError" for an address that is not http(s) or
// a failed secure handshake. An error status answers with the server's own body as the message, a
// timeout with "timed out". After close() or destruction nothing more is raised. A request counts as
// in flight (InFlight) until its answer has been raised or it is closed.
class UrlLoader : public EventDispatcher {
public:
    UrlLoader() = default;
    ~UrlLoader() override { close(); }

    // Sends request, closing any request still in flight.
    void load(const UrlRequest& request);
    // Abandons the request in flight, if any; raises nothing.
    void close();
    // The body of the last completed request.
    const QString& data() const { return data_; }
    // The HTTP status of the last answer; 0 when there was none.
    int status() const { return status_; }

private:
    void send(const UrlRequest& request);
    void finished();
    void answer(const QString& type, const QString& text);
    QString failureText(const QNetworkReply& reply, const QString& body) const;

    QPointer<QNetworkReply> reply_;
    QMetaObject::Connection connection_;
    NextTurn refusal_;
    InFlight::Token inFlight_;
    QString data_;
    int status_ = 0;
};

} // namespace rt
