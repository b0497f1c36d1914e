/*
 * Settles the scheme prefix that the program's service addresses share, taking it either from the
 * loader's address or from a requested scheme checked against the service's host.
 */
#include "app/utils/Protocol.h"

#include <QUrl>

namespace velmora::utils {

void Protocol::init(const QString& loaderUrl) {
    static const QString separator = QStringLiteral("://");
    const qsizetype at = loaderUrl.indexOf(separator);
    if (at > 0)
        current_protocol_ = loaderUrl.left(at + separator.size());
}

void Protocol::initForService(const QString& requested, const QString& root) {
    const bool plain = requested == QLatin1String("http://") && isLoopback(root);
    current_protocol_ = plain ? requested : DEFAULT;
}

bool Protocol::isLoopback(const QString& root) {
    const QUrl url(QStringLiteral("http://") + root);
    const QString host = url.host();
    return url.isValid() && (host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost"));
}

} // namespace velmora::utils
