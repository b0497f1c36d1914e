#pragma once

#include "testing/ChildProcess.h"

#include <QString>
#include <QTemporaryDir>

namespace publish::testing {

// A PostgreSQL server of its own for a test, from Debian's package: a cluster made by initdb in a
// temporary folder, started on a free port of 127.0.0.1 with trust for the user "velmora", and
// removed with the object. Run as "nobody" when the test runs as root.
class PostgresServer {
public:
    // Starts it; false, with error() saying what is missing or what failed.
    bool start();
    // Creates an empty database; false with error() set on failure.
    bool createDatabase(const QString& name);
    // The address velmora-publish takes for a database of this server.
    QString address(const QString& database) const;
    QString error() const { return error_; }
    // The folder of initdb and postgres (/usr/lib/postgresql/N/bin, the newest), or "".
    static QString binaries();

private:
    bool initialise(const QString& bin);
    // Starts the server on a free port and waits until it accepts connections.
    bool launch(const QString& bin);
    bool ownFolder();

    QTemporaryDir folder_;
    ChildProcess init_;
    ChildProcess server_;
    quint16 port_ = 0;
    QString error_;
};

} // namespace publish::testing
