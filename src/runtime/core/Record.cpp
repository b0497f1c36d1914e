/*
 * Keeps named values in a vector searched from the front, so a lookup costs time in proportion to
 * the field count. Names stay unique because set replaces a field it finds and appends only a new
 * name.
 */
#include "runtime/core/Record.h"

#include <algorithm>

namespace rt {

Record::Record(std::initializer_list<std::pair<QString, Value>> fields) {
    fields_.reserve(fields.size());
    // Through set, so a name listed twice keeps its first place and its last value.
    for (const auto& [name, value] : fields)
        set(name, value);
}

const Value* Record::find(const QString& name) const {
    for (const auto& field : fields_)
        if (field.first == name)
            return &field.second;
    return nullptr;
}

Value Record::get(const QString& name) const {
    const Value* v = find(name);
    return v ? *v : Value();
}

void Record::set(const QString& name, Value value) {
    for (auto& field : fields_)
        if (field.first == name) {
            field.second = std::move(value);
            return;
        }
    fields_.emplace_back(name, std::move(value));
}

bool Record::remove(const QString& name) {
    return std::erase_if(fields_, [&](const auto& f) { return f.first == name; }) > 0;
}

bool Record::operator==(const Record& o) const {
    if (fields_.size() != o.fields_.size())
        return false;
    // Order does not matter: with unique names and equal sizes, finding each field in the other
    // record is enough.
    return std::all_of(fields_.begin(), fields_.end(), [&](const auto& f) {
        const Value* other = o.find(f.first);
        return other && *other == f.second;
    });
}

Record Record::deepCopy() const {
    Record copy;
    // Appended without a search, as the source's names are already unique.
    for (const auto& [name, value] : fields_)
        copy.fields_.emplace_back(name, value.deepCopy());
    return copy;
}

} // namespace rt
