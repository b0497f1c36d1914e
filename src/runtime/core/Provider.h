#pragma once

#include <functional>
#include <memory>

namespace rt {

// Where a platform facility comes from: T's own fallback unless a test (or a platform port) put a
// maker in place. One per facility type.
template <class T> class Provider {
public:
    using Maker = std::function<std::shared_ptr<T>()>;

    // A new instance from the installed maker, or T's fallback when none is installed.
    static std::shared_ptr<T> make() { return maker() ? maker()() : T::fallback(); }
    // Installs a maker; null restores the fallback.
    static void install(Maker replacement) { maker() = std::move(replacement); }

private:
    static Maker& maker() {
        static Maker installed;
        return installed;
    }
};

} // namespace rt
