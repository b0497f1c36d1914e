#pragma once

#include "runtime/time/FrameHook.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace rt {

// One frame, run by the Clock at every frame boundary (60 per second), always in this order:
//
//   1. Due timers: the Clock has already run every call due at or before the frame's time.
//   2. enterFrame: Event("enterFrame") is broadcast to every dispatcher listening for it, on the
//      stage or not.
//   3. Clips: hooks of FramePhase::Clips (clip frame steps and frame scripts).
//   4. Tweens: hooks of FramePhase::Tweens (property animation steps).
//   5. Render pass: every render check runs; if any answered true (a stage was invalidated),
//      Event("render") is broadcast once.
//   6. Paint: hooks of FramePhase::Paint; a host paints there, and only when the scene changed.
//
// Within a phase hooks run in registration order. A hook added during a frame waits for the next
// frame's pass over its phase; one removed during a frame is skipped from then on.
//
// Frames run whatever the hooks say; wantsFrames() only tells a host whether running them would
// do anything, so that it can leave the clock still while nothing moves.
enum class FramePhase { Clips, Tweens, Paint };

class FrameLoop {
public:
    // Registers a callback for one phase of every frame; it stays until the token goes. wanted says
    // whether the owner has work for the coming frames (a stopped clip has none); without it the hook
    // always has while registered.
    [[nodiscard]] static FrameHook add(FramePhase phase, std::function<void()> callback,
                                       std::function<bool()> wanted = {});
    // Registers a check asked in step 5 of every frame: answer true (and clear the flag) when the
    // owner was invalidated and wants a render pass. pending answers the same without clearing it
    // (for wantsFrames()); without it the check always wants frames.
    [[nodiscard]] static FrameHook addRenderCheck(std::function<bool()> check,
                                                  std::function<bool()> pending = {});

    // Whether a frame would have work: a registered hook that wants frames, a pending render check,
    // or a dispatcher listening for "enterFrame".
    static bool wantsFrames();

    // Runs steps 2 to 6 of one frame now. The Clock calls it; hosts and tests move the Clock instead.
    static void runFrame();
    // The number of frames run to their end; one that is running does not count yet.
    static std::uint64_t framesCompleted() { return framesCompleted_; }

private:
    friend class FrameHook;
    static void unregister(const std::shared_ptr<FrameHook::Entry>& entry);

    static inline std::uint64_t framesCompleted_ = 0;
};

} // namespace rt
