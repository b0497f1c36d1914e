/*
 * Keeps the registered callbacks in one list per slot and runs the slots in a fixed order each
 * frame. The registry owns the entries while hooks refer to them weakly, so erasing an entry here
 * also makes its hook inactive. Render checks use the same lists: their wrapper turns a true
 * answer into a flag that runFrame() reads once the whole slot has run.
 */
#include "runtime/time/FrameLoop.h"

#include "runtime/events/EventDispatcher.h"

#include <algorithm>
#include <array>
#include <vector>

namespace rt {

namespace {

using EntryPtr = std::shared_ptr<FrameHook::Entry>;

// The public phases, then the render checks.
constexpr std::size_t kRenderChecks = static_cast<std::size_t>(FramePhase::Paint) + 1;
using Registry = std::array<std::vector<EntryPtr>, kRenderChecks + 1>;

// Never destroyed: hooks held by class-wide objects may still unregister during exit.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

bool renderRequested = false;

FrameHook registerIn(std::size_t slot, std::function<void()> callback, std::function<bool()> wanted) {
    auto entry = std::make_shared<FrameHook::Entry>(FrameHook::Entry{std::move(callback), std::move(wanted)});
    registry()[slot].push_back(entry);
    return FrameHook(entry);
}

void runSlot(std::size_t slot) {
    // Walks a copy, because a callback may add or remove hooks and so change the list. The copy
    // also keeps an entry alive when its own callback unregisters it.
    const std::vector<EntryPtr> entries = registry()[slot];
    for (const auto& entry : entries)
        if (!entry->removed)
            entry->callback();
}

void broadcast(const QString& type) {
    Event event(type);
    EventDispatcher::broadcast(event);
}

} // namespace

FrameHook FrameLoop::add(FramePhase phase, std::function<void()> callback, std::function<bool()> wanted) {
    return registerIn(static_cast<std::size_t>(phase), std::move(callback), std::move(wanted));
}

FrameHook FrameLoop::addRenderCheck(std::function<bool()> check, std::function<bool()> pending) {
    return registerIn(
        kRenderChecks,
        [check = std::move(check)] {
            if (check())
                renderRequested = true;
        },
        std::move(pending));
}

bool FrameLoop::wantsFrames() {
    if (EventDispatcher::isBroadcastHeard(Event::ENTER_FRAME))
        return true;
    // Asks over the live lists, not a copy, so a wanted callback must not add or remove hooks.
    for (const auto& slot : registry())
        for (const auto& entry : slot)
            if (!entry->wanted || entry->wanted())
                return true;
    return false;
}

void FrameLoop::runFrame() {
    broadcast(Event::ENTER_FRAME);
    runSlot(static_cast<std::size_t>(FramePhase::Clips));
    runSlot(static_cast<std::size_t>(FramePhase::Tweens));
    // Cleared just before the checks, so an answer from the previous frame cannot raise another
    // render event.
    renderRequested = false;
    runSlot(kRenderChecks);
    if (renderRequested)
        broadcast(Event::RENDER);
    runSlot(static_cast<std::size_t>(FramePhase::Paint));
    ++framesCompleted_;
}

void FrameLoop::unregister(const EntryPtr& entry) {
    // The flag reaches the copy that runSlot() may be walking; the erase below changes only the
    // registry.
    entry->removed = true;
    for (auto& slot : registry())
        std::erase(slot, entry);
}

} // namespace rt
