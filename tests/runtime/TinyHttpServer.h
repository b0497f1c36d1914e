#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <vector>

// An HTTP/1.1 server on 127.0.0.1 for tests: records every request it receives and answers each
// with the canned status and body, then closes the connection. Runs on the test's event loop.
class TinyHttpServer {
public:
    struct Received {
        QByteArray method;
        QByteArray target; // path and query, as sent
        QByteArray contentType;
        QByteArray body;
    };

    TinyHttpServer() {
        // With no port given the system picks a free one, which url() reads back.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
    }

    // The address of a path on this server, such as url("/export.php?uid=1").
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    // What the next answers hold.
    void answerWith(int status, QByteArray body) {
        status_ = status;
        body_ = std::move(body);
    }
    // Records requests but never answers them.
    void stayMute() { mute_ = true; }
    const std::vector<Received>& received() const { return received_; }
    // Connections the clients have not closed yet.
    int openConnections() const { return open_; }

private:
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                if (!complete(*buffer))
                    return;
                record(*buffer);
                if (!mute_)
                    answer(socket);
            });
            ++open_;
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                --open_;
                socket->deleteLater();
            });
        }
    }

    static qsizetype headerEnd(const QByteArray& data) { return data.indexOf("\r\n\r\n"); }

    // The name must be given in lower case. Splitting at the line feed leaves a carriage return on
    // the value, which trimmed() removes; a missing header gives an empty value.
    static QByteArray header(const QByteArray& head, const QByteArray& name) {
        for (const QByteArray& line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }

    static bool complete(const QByteArray& data) {
        const qsizetype end = headerEnd(data);
        // The 4 is the length of the blank line. With headers ending at 60 and a content length of
        // 18, the request is complete at 82 bytes. A missing length counts as 0, so a GET is
        // complete at its blank line.
        return end >= 0 && data.size() - end - 4 >= header(data.left(end), "content-length").toLongLong();
    }

    void record(const QByteArray& data) {
        const qsizetype end = headerEnd(data);
        const QByteArray head = data.left(end);
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        received_.push_back(
            {requestLine.value(0), requestLine.value(1), header(head, "content-type"), data.mid(end + 4)});
    }

    void answer(QTcpSocket* socket) {
        socket->write("HTTP/1.1 " + QByteArray::number(status_) +
                      " Canned\r\nContent-Type: text/plain; charset=utf-8\r\n" + "Content-Length: " +
                      QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
        // Qt closes the socket only after the pending bytes are written.
        socket->disconnectFromHost();
    }

    // Before the server, whose sockets may report their end while it goes.
    int open_ = 0;
    QTcpServer server_;
    int status_ = 200;
    QByteArray body_ = "ok";
    bool mute_ = false;
    std::vector<Received> received_;
};
