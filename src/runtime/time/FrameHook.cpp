/*
 * Drops a frame loop registration through a weak reference, so an entry already gone needs no
 * unregistering.
 */
#include "runtime/time/FrameHook.h"

#include "runtime/time/FrameLoop.h"

namespace rt {

FrameHook& FrameHook::operator=(FrameHook&& other) noexcept {
    if (this != &other) {
        reset();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void FrameHook::reset() {
    if (auto entry = entry_.lock())
        FrameLoop::unregister(entry);
    entry_.reset();
}

} // namespace rt
