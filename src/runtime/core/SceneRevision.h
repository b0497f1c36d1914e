#pragma once

#include <cstdint>

namespace rt {

// A counter bumped by every change that can alter what is painted (node properties, graphics,
// raster pixels). A host paints a frame only when it moved since the last painted frame. The value a
// bump returns also serves as the content revision of what changed: no two changes share one.
class SceneRevision {
public:
    static std::uint64_t bump() { return ++value_; }
    static std::uint64_t current() { return value_; }

private:
    static inline std::uint64_t value_ = 0;
};

} // namespace rt
