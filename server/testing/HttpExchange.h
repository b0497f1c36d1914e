#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <memory>

namespace publish::testing {

struct HttpRequest {
    QByteArray method = "GET";
    QByteArray target; // path and query, as sent
    QByteArray contentType;
    QByteArray body;
    QByteArray host; // the Host header; 127.0.0.1:PORT when empty
};

struct HttpAnswer {
    int status = 0; // 0: no answer (connection refused, reset or closed early)
    QByteArray body;
    QByteArray location;
    QByteArray contentType;
    qint64 microseconds = 0; // from connecting to the whole answer
};

// One request on its own connection ("Connection: close"), answered on the event loop: done is
// called once, with the answer or with status 0 when the connection failed or the answer is cut off.
class HttpExchange {
public:
    using Done = std::function<void(const HttpAnswer&)>;

    // Gives up with status 0 after this long without the whole answer.
    static constexpr int timeoutMs = 90000;

    HttpExchange(quint16 port, HttpRequest request, Done done);
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;
    // The raw request bytes (headers and body), for tests that send them by hand.
    static QByteArray encode(const HttpRequest& request, quint16 port);

private:
    void onConnected();
    void onReadable();
    void finish();
    // The answer, once the bytes hold a whole one.
    std::optional<HttpAnswer> parse() const;

    quint16 port_;
    HttpRequest request_;
    Done done_;
    std::unique_ptr<QTcpSocket> socket_;
    QByteArray received_;
    QElapsedTimer clock_;
    QTimer timeout_;
    bool finished_ = false;
};

} // namespace publish::testing
