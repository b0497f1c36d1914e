#include "publish/GalleryAddress.h"

#include "publish/PictureId.h"
#include "publish/QueryValue.h"

#include <QUrl>
#include <QUrlQuery>

namespace publish {

namespace {

Refusal foreign(const QString& why) {
    return Refusal(Refusal::Status::BadRequest,
                   QStringLiteral("not a gallery page of this service: %1").arg(why));
}

QString authority(const QUrl& url) {
    return url.port() < 0 ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
}

} // namespace

std::optional<Refusal> GalleryAddress::checkOrigin(const QUrl& url, const QByteArray& host) {
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return foreign(QStringLiteral("not an http or https address"));
    if (!url.userInfo().isEmpty() || url.hasFragment())
        return foreign(QStringLiteral("user or fragment given"));
    if (authority(url).compare(QString::fromLatin1(host), Qt::CaseInsensitive) != 0)
        return foreign(QStringLiteral("another host"));
    if (url.path() != QLatin1String("/gallery.php"))
        return foreign(QStringLiteral("another path"));
    return std::nullopt;
}

std::variant<QString, Refusal> GalleryAddress::pictureOf(const QString& url, const QByteArray& host) {
    const QUrl address(url, QUrl::StrictMode);
    if (auto refusal = checkOrigin(address, host))
        return *refusal;
    const QUrlQuery query(address);
    if (query.queryItems().size() != 1)
        return foreign(QStringLiteral("parameters other than id"));
    auto id = QueryValue::single(query, QStringLiteral("id"));
    if (auto* text = std::get_if<QString>(&id); text && !PictureId::isValid(*text))
        return foreign(QStringLiteral("id is not a picture id"));
    return id;
}

QString GalleryAddress::shortLink(const QString& galleryUrl, const QByteArray& host, const QString& code) {
    return QStringLiteral("%1://%2%3%4")
        .arg(QUrl(galleryUrl).scheme(), QString::fromLatin1(host), linkPrefix(), code);
}

QString GalleryAddress::pagePath(const QString& id) {
    return QStringLiteral("/gallery.php?id=") + id;
}

} // namespace publish
