#pragma once

#include <cstdint>
#include <functional>

namespace rt {

using TimeoutId = int;

// Runs callback once, ms milliseconds from now on the virtual clock (0 or less: at the next move of
// time). Returns an id above 0 for clearTimeout.
TimeoutId setTimeout(std::function<void()> callback, std::int64_t ms);
// Withdraws a pending timeout; unknown, spent and cleared ids are ignored.
void clearTimeout(TimeoutId id);

} // namespace rt
