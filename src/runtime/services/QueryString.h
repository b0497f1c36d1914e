#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace rt {

// name=value pairs of a URL query, in the order added. Names and values are percent-encoded whole
// (also "&", "=", "+", "/" and "?"), so every value stays one value whatever it holds.
class QueryString {
public:
    QueryString& add(const QString& name, const QString& value);
    // "a=1&b=x%26y"; empty when nothing was added.
    QString toString() const;
    // One value encoded for a query string: every byte but A-Z a-z 0-9 - . _ ~ as %XX of its UTF-8.
    static QString encode(const QString& value);

private:
    std::vector<std::pair<QString, QString>> pairs_;
};

} // namespace rt
