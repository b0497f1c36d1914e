#pragma once

#include "testing/ChildProcess.h"

#include <QStringList>

namespace publish::testing {

// One velmora-publish started on a free port of 127.0.0.1, ready once start() returns true.
class ServiceProcess {
public:
    // storage: {"--data", DIR} or {"--database", "postgresql://..."}, with any further options.
    explicit ServiceProcess(QStringList arguments) : arguments_(std::move(arguments)) {}

    // Starts (or starts again, on the same storage and a new port); false with error() set.
    bool start();
    quint16 port() const { return port_; }
    void kill() { process_.kill(); }
    // SIGTERM and wait: the exit code, -1 when it did not exit cleanly.
    int stop() { return process_.stop(); }
    QString error() const { return process_.error(); }

private:
    QStringList arguments_;
    ChildProcess process_;
    quint16 port_ = 0;
};

} // namespace publish::testing
