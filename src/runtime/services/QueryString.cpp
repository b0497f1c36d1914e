/*
 * Joins pairs into a query text, encoding each side on its own so that only the separators added
 * here stay bare; a name added twice appears twice.
 */
#include "runtime/services/QueryString.h"

#include <QStringList>
#include <QUrl>

namespace rt {

QueryString& QueryString::add(const QString& name, const QString& value) {
    pairs_.emplace_back(name, value);
    return *this;
}

QString QueryString::toString() const {
    QStringList parts;
    for (const auto& [name, value] : pairs_)
        parts << encode(name) + u'=' + encode(value);
    return parts.join(u'&');
}

QString QueryString::encode(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace rt
