#pragma once

#include "runtime/core/Rect.h"
#include "runtime/core/Value.h"

#include <QString>
#include <optional>

namespace velmora::utils {

// The user's settings: persisted values that survive restarts and in-memory values that do not.
class IConfigStorage {
public:
    virtual ~IConfigStorage() = default;

    // Sets name to value; the persisted store is written a little later, once per burst.
    virtual void write(const QString& name, const rt::Value& value) = 0;
    // The newest value of name (also one not yet written out), or none.
    virtual rt::Value read(const QString& name) = 0;
    // Sets an in-memory value, lost at exit.
    virtual void writeTemp(const QString& name, const rt::Value& value) = 0;
    // The in-memory value of name, or none.
    virtual rt::Value readTemp(const QString& name) const = 0;
    // read(name) as a rectangle from its fields x, y, width and height; none when nothing is stored.
    virtual std::optional<rt::Rect> readRect(const QString& name) = 0;
};

} // namespace velmora::utils
