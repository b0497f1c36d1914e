#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace publish::testing {

// A server started as a child process for a test: killed when the object goes, so that a failed
// assertion never leaves it running. When the test runs as root, runAsNobody() drops the child to
// the unprivileged user first (PostgreSQL refuses to run as root).
class ChildProcess {
public:
    ChildProcess();
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts program; false, with error() set, when it cannot be started.
    bool start(const QString& program, const QStringList& arguments);
    // Waits up to seconds for a line of standard output that starts with prefix; the rest of that
    // line, or none when the process ended or the time ran out first.
    std::optional<QString> awaitLine(const QString& prefix, int seconds);
    // Runs program to its end; true when it exited with 0.
    bool runToEnd(const QString& program, const QStringList& arguments, int seconds);
    // SIGKILL: the process stops at once, whatever it was doing.
    void kill();
    // SIGTERM, then waits for the exit; the exit code, or -1 when it did not exit cleanly.
    int stop();
    bool running() const;
    // Why the last step failed, with what the process printed.
    QString error() const { return error_; }

    // Children started from now on run as "nobody" when the test runs as root; otherwise as the
    // test's own user.
    void runAsNobody();
    // The user id children run as (for owning their folders).
    static uint nobodyUid();
    static uint nobodyGid();

private:
    void prepare(QProcess& process);

    std::unique_ptr<QProcess> process_;
    QString output_;
    QString error_;
    bool dropRoot_ = false;
};

} // namespace publish::testing
