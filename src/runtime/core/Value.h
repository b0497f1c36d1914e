#pragma once

#include <QString>
#include <memory>
#include <typeindex>
#include <variant>
#include <vector>

namespace rt {

class Record;
class Value;
using List = std::vector<Value>;

// The untyped data of the application: none, Boolean, number, text, list, record, or an opaque
// shared reference (a raster, a node, a storage node). Lists and records are shared like the
// runtime's objects; deepCopy makes an independent one.
class Value {
public:
    struct Ref {
        std::shared_ptr<void> ptr;
        std::type_index type = typeid(void);
        bool operator==(const Ref& o) const { return ptr == o.ptr; }
    };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int n) : data_(double(n)) {}
    Value(unsigned n) : data_(double(n)) {}
    Value(long long n) : data_(double(n)) {}
    Value(double n) : data_(n) {}
    Value(const char* s) : data_(QString::fromUtf8(s)) {}
    Value(QString s) : data_(std::move(s)) {}
    Value(List list) : data_(std::make_shared<List>(std::move(list))) {}
    Value(std::shared_ptr<List> list) : data_(std::move(list)) {}
    Value(std::shared_ptr<Record> record) : data_(std::move(record)) {}
    Value(const Record& record);
    template <class T> static Value ref(std::shared_ptr<T> p) { return Value(Ref{std::move(p), typeid(T)}); }

    bool isNone() const { return std::holds_alternative<std::monostate>(data_); }
    bool isBool() const { return std::holds_alternative<bool>(data_); }
    bool isNumber() const { return std::holds_alternative<double>(data_); }
    bool isText() const { return std::holds_alternative<QString>(data_); }
    bool isList() const { return std::holds_alternative<std::shared_ptr<List>>(data_); }
    bool isRecord() const { return std::holds_alternative<std::shared_ptr<Record>>(data_); }
    bool isRef() const { return std::holds_alternative<Ref>(data_); }

    // Conversions follow the runtime's loose rules: none is false, 0 and ""; texts parse as numbers.
    bool toBool() const;
    double toNumber() const;
    int toInt() const { return static_cast<int>(toNumber()); }
    QString toText() const;
    // The shared list or record, or null when the value is something else.
    std::shared_ptr<List> list() const;
    std::shared_ptr<Record> record() const;
    template <class T> std::shared_ptr<T> as() const {
        if (auto r = std::get_if<Ref>(&data_); r && r->type == typeid(T))
            return std::static_pointer_cast<T>(r->ptr);
        return nullptr;
    }

    // Structural equality: lists and records compare by content, references by identity.
    bool operator==(const Value& o) const;
    Value deepCopy() const;

private:
    explicit Value(Ref r) : data_(std::move(r)) {}
    std::variant<std::monostate, bool, double, QString, std::shared_ptr<List>, std::shared_ptr<Record>, Ref>
        data_;
};

} // namespace rt
