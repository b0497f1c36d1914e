#pragma once

#include <QString>
#include <optional>

namespace rt {

// An object whose numeric properties can be read and written by name, so tweens can animate them.
class PropertyTarget {
public:
    virtual ~PropertyTarget() = default;
    virtual std::optional<double> numericProperty(const QString& name) const = 0;
    // Returns false when the object has no such property.
    virtual bool setNumericProperty(const QString& name, double value) = 0;
};

} // namespace rt
