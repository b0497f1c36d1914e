/*
 * Runs one HTTP request at a time and reports its outcome as a single DataEvent. load() first
 * closes what was running, then either posts a refusal for a later turn or hands the request to
 * the shared network manager; both paths end in answer(). The reply pointer, the pending refusal
 * and the in-flight token together describe the current request, and close() clears all three.
 */
#include "runtime/services/UrlLoader.h"

#include "runtime/events/DataEvent.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace rt {

namespace {

// One manager for the whole run, owned by the application object so it goes before Qt does.
QNetworkAccessManager& network() {
    // The QPointer turns null when the application object deletes the manager, so no dangling
    // pointer is left here.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

bool isSecurityFailure(QNetworkReply::NetworkError error) {
    return error == QNetworkReply::SslHandshakeFailedError || error == QNetworkReply::ProtocolUnknownError;
}

} // namespace

void UrlLoader::load(const UrlRequest& request) {
    close();
    status_ = 0;
    const QUrl url(request.url);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https")) {
        const QString message = QStringLiteral("address refused: \"%1\"").arg(request.url);
        inFlight_ = InFlight::hold();
        refusal_.post([this, message] { answer(Event::SECURITY_ERROR, message); });
        return;
    }
    send(request);
}

void UrlLoader::send(const UrlRequest& request) {
    QNetworkRequest out(QUrl(request.url));
    out.setTransferTimeout(request.timeoutMs);
    QNetworkAccessManager& manager = network();
    if (request.method == u"GET") {
        reply_ = manager.get(out);
    } else {
        out.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
        reply_ = manager.sendCustomRequest(out, request.method.toLatin1(), request.body);
    }
    inFlight_ = InFlight::hold();
    connection_ = QObject::connect(reply_, &QNetworkReply::finished, reply_, [this] { finished(); });
}

void UrlLoader::close() {
    refusal_.cancel();
    inFlight_.release();
    if (!reply_)
        return;
    // Must come before abort(), which emits finished() at once and would run the handler with
    // reply_ already null.
    QObject::disconnect(connection_);
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->abort();
    reply->deleteLater();
}

void UrlLoader::finished() {
    QNetworkReply* reply = reply_;
    // Cleared before the listeners run, so a load() from one of them does not abort this reply.
    reply_ = nullptr;
    reply->deleteLater();
    // Gives 0 when no HTTP status arrived. failureText() reads status_, so it is set first.
    status_ = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString body = reply->isOpen() ? QString::fromUtf8(reply->readAll()) : QString();
    const auto error = reply->error();
    if (error == QNetworkReply::NoError) {
        data_ = body;
        answer(Event::COMPLETE, data_);
    } else {
        answer(isSecurityFailure(error) ? Event::SECURITY_ERROR : Event::IO_ERROR, failureText(*reply, body));
    }
}

// Only close() aborts on purpose, and it disconnects first: a cancelled reply here is a timeout.
QString UrlLoader::failureText(const QNetworkReply& reply, const QString& body) const {
    if (reply.error() == QNetworkReply::OperationCanceledError)
        return QStringLiteral("timed out");
    // Only the first line is used: a 404 with "not found\ndetails" reports "not found". A blank
    // body falls back to Qt's own text.
    const QString said = body.trimmed().section(QLatin1Char('\n'), 0, 0);
    return status_ >= 400 && !said.isEmpty() ? said : reply.errorString();
}

void UrlLoader::answer(const QString& type, const QString& text) {
    // Released after the listeners ran, so a request they start in turn keeps the count above 0.
    InFlight::Token done = std::move(inFlight_);
    dispatchEvent(DataEvent(type, text, status_));
}

} // namespace rt
