#pragma once

#include "publish/Database.h"
#include "publish/Gallery.h"
#include "publish/LinkShortener.h"
#include "publish/PictureBytes.h"
#include "publish/PublishService.h"
#include "publish/ServiceOptions.h"

#include <QHttpServer>
#include <QTcpServer>
#include <memory>

namespace publish {

// A running service: its storage, its interface and the socket it listens on, owned together and
// stopped together when destroyed.
class PublishServer {
public:
    // Opens storage and starts listening as options say; none, with error set, when either fails.
    static std::unique_ptr<PublishServer> start(const ServiceOptions& options, QString* error);

    // The address served, such as http://127.0.0.1:8080/.
    QString root() const;

private:
    PublishServer() = default;
    bool openStorage(const ServiceOptions& options, QString* error);
    bool listen(const ServiceOptions& options, QString* error);

    std::unique_ptr<Database> database_;
    std::unique_ptr<PictureBytes> bytes_;
    std::unique_ptr<Gallery> gallery_;
    std::unique_ptr<LinkShortener> links_;
    std::unique_ptr<PublishService> service_;
    QHttpServer http_;
    QTcpServer* socket_ = nullptr; // owned by http_
};

} // namespace publish
