/*
 * Reads and compares the variant in data_, with each conversion testing the alternatives in turn
 * and falling through to a default for kinds it has no rule for. Shared lists and records are
 * followed through their pointers: equality and deepCopy recurse into the values they hold, while
 * a conversion never looks inside them.
 */
#include "runtime/core/Value.h"

#include "runtime/core/Record.h"

#include <cmath>

namespace rt {

Value::Value(const Record& record) : data_(std::make_shared<Record>(record)) {}

bool Value::toBool() const {
    if (auto b = std::get_if<bool>(&data_))
        return *b;
    // NaN counts as false, like 0.
    if (auto n = std::get_if<double>(&data_))
        return *n != 0 && !std::isnan(*n);
    if (auto s = std::get_if<QString>(&data_))
        return !s->isEmpty();
    return !isNone();
}

double Value::toNumber() const {
    if (auto n = std::get_if<double>(&data_))
        return *n;
    if (auto b = std::get_if<bool>(&data_))
        return *b ? 1 : 0;
    if (auto s = std::get_if<QString>(&data_)) {
        // Blank text is 0, but text that does not parse is NaN: " 12 " gives 12 and "12px" gives
        // NaN.
        if (s->trimmed().isEmpty())
            return 0;
        bool ok = false;
        double v = s->trimmed().toDouble(&ok);
        return ok ? v : std::nan("");
    }
    return isNone() ? 0 : std::nan("");
}

QString Value::toText() const {
    if (auto s = std::get_if<QString>(&data_))
        return *s;
    if (auto n = std::get_if<double>(&data_)) {
        // Whole numbers print without a fraction or exponent, so 3.0 becomes "3"; the bound also
        // keeps the cast within long long.
        if (std::isfinite(*n) && *n == std::floor(*n) && std::abs(*n) < 1e15)
            return QString::number(static_cast<long long>(*n));
        return QString::number(*n, 'g', 15);
    }
    if (auto b = std::get_if<bool>(&data_))
        return *b ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

std::shared_ptr<List> Value::list() const {
    auto p = std::get_if<std::shared_ptr<List>>(&data_);
    return p ? *p : nullptr;
}

std::shared_ptr<Record> Value::record() const {
    auto p = std::get_if<std::shared_ptr<Record>>(&data_);
    return p ? *p : nullptr;
}

bool Value::operator==(const Value& o) const {
    // Kinds are never converted to compare: the number 1 differs from the text "1".
    if (data_.index() != o.data_.index())
        return false;
    if (auto l = list()) {
        auto r = o.list();
        return l == r || (l && r && *l == *r);
    }
    if (auto l = record()) {
        auto r = o.record();
        return l == r || (l && r && *l == *r);
    }
    return data_ == o.data_;
}

Value Value::deepCopy() const {
    if (auto l = list()) {
        List copy;
        copy.reserve(l->size());
        for (const auto& v : *l)
            copy.push_back(v.deepCopy());
        return Value(std::move(copy));
    }
    if (auto r = record())
        return Value(std::make_shared<Record>(r->deepCopy()));
    // An opaque reference is not cloned: the copy shares its object.
    return *this;
}

} // namespace rt
