#pragma once

#include "publish/Gallery.h"
#include "publish/LinkShortener.h"
#include "publish/Refusal.h"

#include <QHttpServer>
#include <functional>
#include <optional>
#include <variant>

namespace publish {

// The service's HTTP interface, on one QHttpServer:
//   POST export.php?uid=&sid=&type=image     stores a picture (the JPEG is the raw body)
//   POST thumbnail.php?uid=&sid=&type=image  stores its thumbnail
//   GET  picture.php?id= / thumbnail.php?id= the stored JPEG (the thumbnail falls back to the picture)
//   GET  gallery.php?id=                     the picture's public page
//   GET  shortener.php?url=                  {"short_url": ...} for a gallery page of this service
//   GET  s/CODE                              302 to the gallery page
// Handlers run on the interface thread one at a time; every refusal is a 4xx with a plain line.
class PublishService {
public:
    PublishService(Gallery& gallery, LinkShortener& links, qsizetype maxBodyBytes)
        : gallery_(gallery), links_(links), maxBodyBytes_(maxBodyBytes) {}

    // Routes every path of the interface, and a 404 for the rest, on server.
    void install(QHttpServer& server);

private:
    using Method = QHttpServerRequest::Method;
    using Handler = std::function<QHttpServerResponse(const QHttpServerRequest&)>;
    struct Route {
        Method method;
        Handler handler;
    };

    void route(QHttpServer& server, const QString& path, std::vector<Route> routes);
    QHttpServerResponse upload(const QHttpServerRequest& request, PictureKind kind);
    QHttpServerResponse image(const QHttpServerRequest& request, PictureKind kind);
    QHttpServerResponse page(const QHttpServerRequest& request);
    QHttpServerResponse shorten(const QHttpServerRequest& request);
    QHttpServerResponse follow(const QString& code);
    // The id parameter of a request, when it names a stored picture.
    std::variant<QString, Refusal> publishedId(const QHttpServerRequest& request);
    // Why id cannot be shown: no picture stored under it, or storage failed.
    std::optional<Refusal> unpublished(const QString& id);

    Gallery& gallery_;
    LinkShortener& links_;
    qsizetype maxBodyBytes_;
};

} // namespace publish
