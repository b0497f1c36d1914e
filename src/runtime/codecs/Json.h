#pragma once

#include "runtime/core/Value.h"

#include <QByteArray>
#include <optional>

namespace rt {

// JSON text to values and back: objects become records (in key order), arrays lists, null none.
class Json {
public:
    // The value of a JSON text (any JSON value, not only objects); none when it does not parse.
    static std::optional<Value> parse(const QByteArray& text);
    static std::optional<Value> parse(const QString& text) { return parse(text.toUtf8()); }
    // Compact JSON of a value; references and non-finite numbers become null.
    static QByteArray serialize(const Value& value);
};

} // namespace rt
