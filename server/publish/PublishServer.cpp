#include "publish/PublishServer.h"

#include "publish/FolderPictureBytes.h"
#include "publish/TablePictureBytes.h"

#include <QDir>

namespace publish {

namespace {

// Many uploads arrive at once behind a balancer; a short accept queue would drop their connections.
constexpr int listenBacklog = 1024;

} // namespace

std::unique_ptr<PublishServer> PublishServer::start(const ServiceOptions& options, QString* error) {
    std::unique_ptr<PublishServer> server(new PublishServer);
    if (!server->openStorage(options, error) || !server->listen(options, error))
        return nullptr;
    return server;
}

bool PublishServer::openStorage(const ServiceOptions& options, QString* error) {
    if (options.database.isEmpty()) {
        const QString pictures = QDir(options.dataFolder).filePath(QStringLiteral("pictures"));
        if (!QDir().mkpath(pictures)) {
            *error = QStringLiteral("cannot create %1").arg(pictures);
            return false;
        }
        database_ =
            Database::openSqlite(QDir(options.dataFolder).filePath(QStringLiteral("gallery.sqlite")), error);
        bytes_ = std::make_unique<FolderPictureBytes>(pictures);
    } else {
        database_ = Database::openPostgres(options.database, error);
        bytes_ = std::make_unique<TablePictureBytes>();
    }
    if (!database_)
        return false;
    gallery_ = std::make_unique<Gallery>(*database_, *bytes_);
    links_ = std::make_unique<LinkShortener>(*database_);
    service_ = std::make_unique<PublishService>(*gallery_, *links_, options.maxBodyBytes);
    service_->install(http_);
    return true;
}

bool PublishServer::listen(const ServiceOptions& options, QString* error) {
    socket_ = new QTcpServer(&http_);
    socket_->setListenBacklogSize(listenBacklog);
    if (!socket_->listen(options.host, options.port)) {
        *error = socket_->errorString();
        return false;
    }
    http_.bind(socket_);
    return true;
}

QString PublishServer::root() const {
    return QStringLiteral("http://%1:%2/")
        .arg(socket_->serverAddress().toString())
        .arg(socket_->serverPort());
}

} // namespace publish
