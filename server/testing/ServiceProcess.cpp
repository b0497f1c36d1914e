/*
 * Starts the service on a port the system chooses (port 0) and reads the real one from the URL it
 * prints, so port() changes with each start.
 */
#include "testing/ServiceProcess.h"

#include <QUrl>

namespace publish::testing {

bool ServiceProcess::start() {
    const QStringList arguments =
        QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")} + arguments_;
    if (!process_.start(QStringLiteral(VELMORA_PUBLISH_EXECUTABLE), arguments))
        return false;
    // The sanitizer build starts slowly on a busy machine.
    const auto root = process_.awaitLine(QStringLiteral("velmora-publish listening on "), 60);
    if (!root)
        return false;
    port_ = quint16(QUrl(*root).port());
    return true;
}

} // namespace publish::testing
