#pragma once

#include "runtime/core/Value.h"

#include <initializer_list>
#include <utility>

namespace rt {

// Names to values, in the order they were first set.
class Record {
public:
    Record() = default;
    Record(std::initializer_list<std::pair<QString, Value>> fields);

    bool has(const QString& name) const { return find(name) != nullptr; }
    // The value of a field, or none when absent.
    Value get(const QString& name) const;
    void set(const QString& name, Value value);
    bool remove(const QString& name);
    // Makes room for count fields, so that a record built field by field holds no spare room.
    void reserve(std::size_t count) { fields_.reserve(count); }
    std::size_t size() const { return fields_.size(); }
    bool empty() const { return fields_.empty(); }
    const std::vector<std::pair<QString, Value>>& fields() const { return fields_; }
    bool operator==(const Record& o) const;
    Record deepCopy() const;

private:
    const Value* find(const QString& name) const;
    std::vector<std::pair<QString, Value>> fields_;
};

} // namespace rt
