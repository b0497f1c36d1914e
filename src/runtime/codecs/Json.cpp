/*
 * Converts between JSON text and values by way of Qt's JSON classes, with one recursive function
 * for each direction. Parsing and writing both wrap the value in a one-element array, so scalars
 * take the same path as objects. The tolerant reader cuts an object's text into members itself and
 * hands each to the strict parser, so that one broken member does not cost the others.
 */
#include "runtime/codecs/Json.h"

#include "runtime/core/Record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace rt {

namespace {

Value fromJson(const QJsonValue& json) {
    switch (json.type()) {
    case QJsonValue::Bool:
        return json.toBool();
    case QJsonValue::Double:
        return json.toDouble();
    case QJsonValue::String:
        return json.toString();
    case QJsonValue::Array: {
        List list;
        for (const QJsonValue& item : json.toArray())
            list.push_back(fromJson(item));
        return list;
    }
    case QJsonValue::Object: {
        auto record = std::make_shared<Record>();
        // The object is held in a named copy because both iterators of the loop must come from the
        // same living object.
        const QJsonObject object = json.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            record->set(it.key(), fromJson(it.value()));
        return record;
    }
    default:
        return {};
    }
}

QJsonValue toJson(const Value& value) {
    if (value.isBool())
        return value.toBool();
    // JSON has no notation for NaN or infinity.
    if (value.isNumber())
        return std::isfinite(value.toNumber()) ? QJsonValue(value.toNumber()) : QJsonValue();
    if (value.isText())
        return value.toText();
    if (const auto list = value.list()) {
        QJsonArray array;
        for (const Value& item : *list)
            array.append(toJson(item));
        return array;
    }
    if (const auto record = value.record()) {
        QJsonObject object;
        for (const auto& [name, field] : record->fields())
            object.insert(name, toJson(field));
        return object;
    }
    return {};
}

qsizetype skipSpace(const QByteArray& text, qsizetype at) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed.
    while (at < text.size() && QChar::isSpace(uchar(text[at])))
        ++at;
    return at;
}

// Where the member starting at `at` ends: the first ',' or '}' outside strings and nested
// brackets; none when the text ends first.
std::optional<qsizetype> memberEnd(const QByteArray& text, qsizetype at) {
    // In "a":[1,2],"b":3} the comma inside the brackets is met at depth 1 and passed over, so the
    // result is 9, the comma after the closing bracket.
    int depth = 0;
    bool inString = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        } else if ((c == ',' || c == '}') && depth == 0) {
            return at;
        }
    }
    return std::nullopt;
}

} // namespace

Record Json::objectMembers(const QByteArray& text) {
    Record members;
    qsizetype at = skipSpace(text, 0);
    if (at >= text.size() || text[at] != '{')
        return members;
    for (++at; at < text.size();) {
        const auto end = memberEnd(text, at);
        if (!end)
            break;
        // Each piece becomes an object of its own: {"a":1,"b":tru,"c":3} is parsed as three, the
        // second fails, and a and c are kept.
        const auto one = parse('{' + text.mid(at, *end - at) + '}');
        if (const auto record = one ? one->record() : nullptr)
            for (const auto& [name, value] : record->fields())
                members.set(name, value);
        if (text[*end] == '}')
            break;
        at = *end + 1;
    }
    return members;
}

std::optional<Value> Json::parse(const QByteArray& text) {
    // QJsonDocument only takes objects and arrays at the top: wrap the text so scalars parse too.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson('[' + text + ']', &error);
    // The size check refuses text such as 1,2, which is valid once wrapped but holds two values,
    // and empty text, which holds none.
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return fromJson(document.array().first());
}

// Cuts the wrapping brackets off again: 5 is written as [5] and returned as 5.
QByteArray Json::serialize(const Value& value) {
    return QJsonDocument(QJsonArray{toJson(value)}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
}

} // namespace rt
