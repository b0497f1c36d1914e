#pragma once

#include <functional>
#include <memory>

namespace rt {

// A callback registered in one phase of the frame loop. Move-only; destroying it or calling reset()
// unregisters the callback, also from inside a frame (it is then skipped for the rest of that frame).
class FrameHook {
public:
    struct Entry {
        std::function<void()> callback;
        // Whether the owner has work for the coming frames; a hook without one always has.
        std::function<bool()> wanted;
        bool removed = false;
    };

    FrameHook() = default;
    explicit FrameHook(std::weak_ptr<Entry> entry) : entry_(std::move(entry)) {}
    ~FrameHook() { reset(); }
    FrameHook(FrameHook&& other) noexcept = default;
    FrameHook& operator=(FrameHook&& other) noexcept;
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

    // Unregisters the callback now; the token becomes empty.
    void reset();
    // Whether the callback is still registered.
    bool active() const { return !entry_.expired(); }

private:
    std::weak_ptr<Entry> entry_;
};

} // namespace rt
