#include "testing/ChildProcess.h"

#include <QDeadlineTimer>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace publish::testing {

ChildProcess::ChildProcess() = default;

ChildProcess::~ChildProcess() {
    kill();
}

uint ChildProcess::nobodyUid() {
    const passwd* user = getpwnam("nobody");
    return user ? user->pw_uid : 65534;
}

uint ChildProcess::nobodyGid() {
    const passwd* user = getpwnam("nobody");
    return user ? user->pw_gid : 65534;
}

void ChildProcess::runAsNobody() {
    dropRoot_ = ::geteuid() == 0;
}

void ChildProcess::prepare(QProcess& process) {
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!dropRoot_)
        return;
    const gid_t gid = nobodyGid();
    const uid_t uid = nobodyUid();
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([gid, uid] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(126);
    });
}

bool ChildProcess::start(const QString& program, const QStringList& arguments) {
    kill();
    process_ = std::make_unique<QProcess>();
    output_.clear();
    prepare(*process_);
    process_->start(program, arguments);
    if (process_->waitForStarted(10000))
        return true;
    error_ = QStringLiteral("%1 did not start: %2").arg(program, process_->errorString());
    return false;
}

std::optional<QString> ChildProcess::awaitLine(const QString& prefix, int seconds) {
    QDeadlineTimer deadline(seconds * 1000);
    while (!deadline.hasExpired()) {
        while (process_->canReadLine()) {
            const QString line = QString::fromUtf8(process_->readLine()).trimmed();
            output_ += line + QLatin1Char('\n');
            if (line.startsWith(prefix))
                return line.mid(prefix.size());
        }
        if (process_->state() == QProcess::NotRunning)
            break;
        process_->waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 200)));
    }
    output_ += QString::fromUtf8(process_->readAll());
    error_ =
        QStringLiteral("no line \"%1\" from %2; it printed:\n%3").arg(prefix, process_->program(), output_);
    return std::nullopt;
}

bool ChildProcess::runToEnd(const QString& program, const QStringList& arguments, int seconds) {
    if (!start(program, arguments))
        return false;
    const bool ended = process_->waitForFinished(seconds * 1000);
    output_ = QString::fromUtf8(process_->readAll());
    if (ended && process_->exitStatus() == QProcess::NormalExit && process_->exitCode() == 0)
        return true;
    error_ = QStringLiteral("%1 %2 failed:\n%3").arg(program, arguments.join(QLatin1Char(' ')), output_);
    return false;
}

void ChildProcess::kill() {
    if (!running())
        return;
    process_->kill();
    process_->waitForFinished(10000);
}

int ChildProcess::stop() {
    if (!running())
        return -1;
    process_->terminate();
    if (!process_->waitForFinished(30000)) {
        kill();
        return -1;
    }
    return process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
}

bool ChildProcess::running() const {
    return process_ && process_->state() != QProcess::NotRunning;
}

} // namespace publish::testing
