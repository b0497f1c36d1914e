#pragma once

#include "runtime/core/Record.h"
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
    // The members of a JSON object text that parse on their own, in order: a damaged member (a number
    // out of range, a broken string) is left out and the rest kept. Parsing stops where damage hides
    // where the next member begins; a text that is not an object gives an empty record.
    static Record objectMembers(const QByteArray& text);
    // Compact JSON of a value; references and non-finite numbers become null.
    static QByteArray serialize(const Value& value);
};

} // namespace rt
