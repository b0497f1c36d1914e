#pragma once

#include "testing/ChildProcess.h"

#include <QTemporaryDir>
#include <vector>

namespace publish::testing {

// HAProxy from Debian's package in front of service instances on 127.0.0.1, with the configuration
// shipped in server/haproxy.cfg: round robin, health checks every 100 ms, and a request whose
// instance fails before answering sent to another.
class Balancer {
public:
    // Starts it in front of the instances' ports; false, with error() saying what is missing or
    // what failed.
    bool start(const std::vector<quint16>& backends);
    quint16 port() const { return port_; }
    QString error() const { return error_; }

private:
    QByteArray configuration(const std::vector<quint16>& backends) const;
    // Starts haproxy on a free port and waits until it accepts connections.
    bool launch(const QString& haproxy, const std::vector<quint16>& backends);
    bool awaitAccepting();

    QTemporaryDir folder_;
    ChildProcess process_;
    quint16 port_ = 0;
    QString error_;
};

} // namespace publish::testing
