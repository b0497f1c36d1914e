#include "publish/QueryValue.h"

namespace publish {

std::variant<QString, Refusal> QueryValue::single(const QUrlQuery& query, const QString& name) {
    const QStringList values = query.allQueryItemValues(name, QUrl::FullyDecoded);
    if (values.isEmpty())
        return Refusal(Refusal::Status::BadRequest, QStringLiteral("missing parameter: %1").arg(name));
    if (values.size() > 1)
        return Refusal(Refusal::Status::BadRequest, QStringLiteral("parameter given twice: %1").arg(name));
    return values.first();
}

} // namespace publish
