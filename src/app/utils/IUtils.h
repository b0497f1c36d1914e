#pragma once

#include "runtime/core/Value.h"

namespace velmora::utils {

// The operations reached through Utils::instance() rather than class-wide.
class IUtils {
public:
    virtual ~IUtils() = default;
    // `length` characters drawn from the identifier alphabet.
    virtual QString getRandomString(int length) const = 0;
    // An independent deep copy of lists and records.
    virtual rt::Value getObjectClone(const rt::Value& object) const = 0;
    // A deep copy by hand: geometry references are copied, other references (rasters) are shared.
    virtual rt::Value clone_obj(const rt::Value& object) const = 0;
};

} // namespace velmora::utils
