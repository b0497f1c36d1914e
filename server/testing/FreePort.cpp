#include "testing/FreePort.h"

#include <QTcpServer>

namespace publish::testing {

quint16 FreePort::take() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace publish::testing
