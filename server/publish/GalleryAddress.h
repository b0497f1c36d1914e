#pragma once

#include "publish/Refusal.h"

#include <QByteArray>
#include <QString>
#include <variant>

namespace publish {

// The addresses of this service's own pages, as a caller reached the service: its Host header
// names the host and port (the balancer's, behind one), the scheme comes from the caller's address.
class GalleryAddress {
public:
    // The picture id of the gallery page url names, when url is scheme://host/gallery.php?id=ID on
    // this service as reached through host; otherwise the refusal saying why.
    static std::variant<QString, Refusal> pictureOf(const QString& url, const QByteArray& host);
    // The short link for code, in the scheme of galleryUrl, at host.
    static QString shortLink(const QString& galleryUrl, const QByteArray& host, const QString& code);
    // The path of the gallery page of a picture, where short links lead.
    static QString pagePath(const QString& id);
    // The path a short link's code follows.
    static QString linkPrefix() { return QStringLiteral("/s/"); }

private:
    static std::optional<Refusal> checkOrigin(const QUrl& url, const QByteArray& host);
};

} // namespace publish
