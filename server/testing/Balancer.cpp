#include "testing/Balancer.h"

#include "testing/FreePort.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>

namespace publish::testing {

QByteArray Balancer::configuration(const std::vector<quint16>& backends) const {
    // The shipped configuration, on this balancer's port and in front of these instances.
    QFile shipped(QStringLiteral(VELMORA_PUBLISH_HAPROXY_CONFIG));
    if (!shipped.open(QIODevice::ReadOnly))
        return {};
    QByteArray text;
    for (const QByteArray& line : shipped.readAll().split('\n')) {
        if (line.trimmed().startsWith("bind "))
            text += "  bind 127.0.0.1:" + QByteArray::number(port_) + '\n';
        else if (!line.trimmed().startsWith("server "))
            text += line + '\n';
    }
    for (size_t i = 0; i < backends.size(); ++i)
        text += "  server instance" + QByteArray::number(qulonglong(i)) +
                " 127.0.0.1:" + QByteArray::number(backends[i]) +
                " check inter 100ms fall 1 rise 2 maxconn 64\n";
    return text;
}

bool Balancer::start(const std::vector<quint16>& backends) {
    const QString haproxy = QStandardPaths::findExecutable(
        QStringLiteral("haproxy"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    if (haproxy.isEmpty()) {
        error_ = QStringLiteral("haproxy not found in /usr/sbin or /usr/bin: install the haproxy package");
        return false;
    }
    // The free port may be taken by another test's server before this one binds it: try another.
    for (int attempt = 0; attempt < 3; ++attempt)
        if (launch(haproxy, backends))
            return true;
    return false;
}

bool Balancer::launch(const QString& haproxy, const std::vector<quint16>& backends) {
    port_ = FreePort::take();
    QFile file(folder_.filePath(QStringLiteral("haproxy.cfg")));
    const QByteArray text = configuration(backends);
    if (text.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(text) < 0) {
        error_ = QStringLiteral("cannot write %1").arg(file.fileName());
        return false;
    }
    file.close();
    if (!process_.start(haproxy, {QStringLiteral("-db"), QStringLiteral("-f"), file.fileName()})) {
        error_ = process_.error();
        return false;
    }
    return awaitAccepting();
}

bool Balancer::awaitAccepting() {
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && process_.running()) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port_);
        if (probe.waitForConnected(500))
            return true;
        QThread::msleep(50);
    }
    error_ = QStringLiteral("haproxy did not accept connections on port %1").arg(port_);
    return false;
}

} // namespace publish::testing
