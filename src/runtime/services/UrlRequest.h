#pragma once

#include <QByteArray>
#include <QString>

namespace rt {

// What an UrlLoader sends. A POST carries body as it is, under contentType.
struct UrlRequest {
    QString url;
    QString method = QStringLiteral("GET");
    QByteArray body;
    QString contentType = QStringLiteral("application/x-www-form-urlencoded");
    // A transfer that makes no progress for this long fails as "ioError"; 0 waits for ever.
    int timeoutMs = 0;

    // A GET of url.
    static UrlRequest get(QString url) {
        UrlRequest request;
        request.url = std::move(url);
        return request;
    }
    // A POST of body to url.
    static UrlRequest post(QString url, QByteArray body, QString contentType) {
        return {std::move(url), QStringLiteral("POST"), std::move(body), std::move(contentType), 0};
    }
};

} // namespace rt
