#pragma once

#include "runtime/events/Event.h"
#include "runtime/events/Listener.h"
#include "runtime/events/ListenerTable.h"

#include <limits>
#include <memory>

namespace rt {

// A source of events. Listeners run highest priority first, then in registration order; one removed
// during a dispatch is skipped, one added during a dispatch waits for the next. Display nodes override
// dispatchEvent to add the capture and bubble phases.
class EventDispatcher {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers a handler; remove it with removeEventListener and the returned id.
    ListenerId addEventListener(const QString& type, EventHandler handler, ListenerOptions options = {});
    // Registers a handler owned by the returned token: the listener goes when the token does.
    [[nodiscard]] Listener listen(const QString& type, EventHandler handler, ListenerOptions options = {});
    // Removes the listener of that id; an unknown id or type does nothing. Safe during a dispatch.
    void removeEventListener(const QString& type, ListenerId id);
    // Whether any listener of this type is registered here (in either phase).
    bool hasEventListener(const QString& type) const;

    // Sends the event to this object; returns false when a listener prevented its default.
    virtual bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

    // Runs this object's listeners of one phase (capture listeners only in the capture phase), leaving
    // out those registered after `newest` (a dispatch that began earlier does not see them).
    void notifyListeners(Event& event, EventPhase phase,
                         ListenerId newest = std::numeric_limits<ListenerId>::max());

    // Sends the event to every dispatcher listening for its type, in the order they began listening.
    // Only "enterFrame" and "render" are tracked, so that nodes off the stage get them too.
    static void broadcast(Event& event);
    // Whether any dispatcher listens for a broadcast type ("enterFrame" or "render").
    static bool isBroadcastHeard(const QString& type);

    // Shared state whose `owner` is cleared on destruction: lets callers check the object is alive.
    std::weak_ptr<ListenerTable> aliveToken() const { return table_; }

private:
    std::shared_ptr<ListenerTable> table_;
};

} // namespace rt
