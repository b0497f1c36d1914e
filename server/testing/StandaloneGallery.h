#pragma once

#include "testing/PostgresServer.h"
#include "testing/ServiceProcess.h"

#include <QTemporaryDir>
#include <memory>
#include <ostream>

namespace publish::testing {

// One instance of velmora-publish on its own storage: an SQLite folder, or a PostgreSQL server of
// its own. The storage outlives the instance, so a test can stop it and start it again.
class StandaloneGallery {
public:
    enum class Storage { Sqlite, Postgres };
    friend void PrintTo(Storage storage, std::ostream* out) {
        *out << (storage == Storage::Sqlite ? "SQLite" : "PostgreSQL");
    }

    // Starts the storage and the instance, with any further options; false with error() set.
    bool start(Storage storage, const QStringList& options = {});
    ServiceProcess& service() { return *service_; }
    // The SQLite folder (empty for PostgreSQL).
    QString dataFolder() const;
    QString error() const { return error_; }

private:
    std::optional<QStringList> storageArguments(Storage storage);

    QTemporaryDir folder_;
    std::unique_ptr<PostgresServer> postgres_;
    std::unique_ptr<ServiceProcess> service_;
    Storage storage_ = Storage::Sqlite;
    QString error_;
};

} // namespace publish::testing
