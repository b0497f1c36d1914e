#pragma once

#include "publish/Refusal.h"

#include <QString>
#include <QUrlQuery>
#include <variant>

namespace publish {

// One query parameter, decoded, given exactly once: a repeated name is refused rather than guessed
// at, so "a&b" sent unencoded cannot smuggle a second value past the checks.
class QueryValue {
public:
    static std::variant<QString, Refusal> single(const QUrlQuery& query, const QString& name);
};

} // namespace publish
