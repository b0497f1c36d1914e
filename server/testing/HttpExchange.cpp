#include "testing/HttpExchange.h"

#include <QHostAddress>

namespace publish::testing {

namespace {

QByteArray header(const QByteArray& head, const QByteArray& name) {
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

} // namespace

HttpExchange::HttpExchange(quint16 port, HttpRequest request, Done done)
    : port_(port), request_(std::move(request)), done_(std::move(done)),
      socket_(std::make_unique<QTcpSocket>()) {
    clock_.start();
    timeout_.setSingleShot(true);
    QObject::connect(&timeout_, &QTimer::timeout, [this] { finish(); });
    timeout_.start(timeoutMs);
    QObject::connect(socket_.get(), &QTcpSocket::connected, socket_.get(), [this] { onConnected(); });
    QObject::connect(socket_.get(), &QTcpSocket::readyRead, socket_.get(), [this] { onReadable(); });
    QObject::connect(socket_.get(), &QTcpSocket::disconnected, socket_.get(), [this] { finish(); });
    QObject::connect(socket_.get(), &QTcpSocket::errorOccurred, socket_.get(), [this] { finish(); });
    socket_->connectToHost(QHostAddress::LocalHost, port_);
}

QByteArray HttpExchange::encode(const HttpRequest& request, quint16 port) {
    const QByteArray host = request.host.isEmpty() ? "127.0.0.1:" + QByteArray::number(port) : request.host;
    QByteArray bytes =
        request.method + ' ' + request.target + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n";
    if (!request.contentType.isEmpty())
        bytes += "Content-Type: " + request.contentType + "\r\n";
    if (request.method == "POST")
        bytes += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n";
    return bytes + "\r\n" + request.body;
}

void HttpExchange::onConnected() {
    socket_->write(encode(request_, port_));
}

void HttpExchange::onReadable() {
    received_ += socket_->readAll();
    if (parse())
        finish();
}

std::optional<HttpAnswer> HttpExchange::parse() const {
    const qsizetype end = received_.indexOf("\r\n\r\n");
    if (end < 0)
        return std::nullopt;
    const QByteArray head = received_.left(end);
    const QByteArray length = header(head, "content-length");
    const QByteArray body = received_.mid(end + 4);
    if (length.isEmpty() || body.size() < length.toLongLong())
        return std::nullopt;
    HttpAnswer answer;
    answer.status = head.split(' ').value(1).toInt();
    answer.body = body.left(length.toLongLong());
    answer.location = header(head, "location");
    answer.contentType = header(head, "content-type");
    return answer;
}

void HttpExchange::finish() {
    if (std::exchange(finished_, true))
        return;
    timeout_.stop();
    HttpAnswer answer = parse().value_or(HttpAnswer{});
    answer.microseconds = clock_.nsecsElapsed() / 1000;
    socket_->disconnect();
    socket_->abort();
    // The socket may be inside its own signal: it goes on a later turn of the loop.
    socket_.release()->deleteLater();
    done_(answer);
}

} // namespace publish::testing
