/*
 * Prepares the chosen storage, then starts one service on it with the extra options placed after
 * the storage arguments. Restarting through service() keeps the storage, while calling start()
 * again with Postgres makes a new server.
 */
#include "testing/StandaloneGallery.h"

namespace publish::testing {

std::optional<QStringList> StandaloneGallery::storageArguments(Storage storage) {
    if (storage == Storage::Sqlite)
        return QStringList{QStringLiteral("--data"), folder_.path()};
    // Stored in the member before it starts, so that the server lives on after this method and its
    // error can still be read.
    postgres_ = std::make_unique<PostgresServer>();
    if (!postgres_->start() || !postgres_->createDatabase(QStringLiteral("gallery"))) {
        error_ = postgres_->error();
        return std::nullopt;
    }
    return QStringList{QStringLiteral("--database"), postgres_->address(QStringLiteral("gallery"))};
}

bool StandaloneGallery::start(Storage storage, const QStringList& options) {
    storage_ = storage;
    auto arguments = storageArguments(storage);
    if (!arguments)
        return false;
    service_ = std::make_unique<ServiceProcess>(*arguments + options);
    if (service_->start())
        return true;
    error_ = service_->error();
    return false;
}

QString StandaloneGallery::dataFolder() const {
    return storage_ == Storage::Sqlite ? folder_.path() : QString();
}

} // namespace publish::testing
