/*
 * Registers listeners and runs them, either for one object or, for enterFrame and render, across a
 * registry of listener tables shared by all dispatchers. A table joins that registry with its
 * first listener of such a type and leaves with its last one or with its dispatcher. Dispatch
 * walks a snapshot and rechecks each entry before the call, so handlers may add or remove
 * listeners meanwhile.
 */
#include "runtime/events/EventDispatcher.h"

#include <QHash>
#include <algorithm>

namespace rt {

namespace {

bool isBroadcastType(const QString& type) {
    return type == Event::ENTER_FRAME || type == Event::RENDER;
}

QHash<QString, std::vector<std::weak_ptr<ListenerTable>>>& broadcastRegistry() {
    static QHash<QString, std::vector<std::weak_ptr<ListenerTable>>> registry;
    return registry;
}

// Also sweeps out entries whose table no longer exists.
void unregisterBroadcast(const QString& type, const ListenerTable* table) {
    auto& list = broadcastRegistry()[type];
    std::erase_if(list, [&](const std::weak_ptr<ListenerTable>& w) {
        auto locked = w.lock();
        return !locked || locked.get() == table;
    });
}

} // namespace

EventDispatcher::EventDispatcher() : table_(std::make_shared<ListenerTable>(this)) {}

EventDispatcher::~EventDispatcher() {
    for (const auto& type : table_->types())
        if (isBroadcastType(type))
            unregisterBroadcast(type, table_.get());
    // The owner goes null before clear(): destroying a handler may destroy a Listener it captured,
    // whose reset() would otherwise call back into this half-destroyed object.
    table_->owner = nullptr;
    table_->clear();
}

ListenerId EventDispatcher::addEventListener(const QString& type, EventHandler handler,
                                             ListenerOptions options) {
    // Tested before add(), while has() still tells whether this is the first listener. A second
    // enterFrame listener must not push the table again, or each broadcast would run both twice.
    if (isBroadcastType(type) && !table_->has(type))
        broadcastRegistry()[type].push_back(table_);
    return table_->add(type, std::move(handler), options);
}

Listener EventDispatcher::listen(const QString& type, EventHandler handler, ListenerOptions options) {
    ListenerId id = addEventListener(type, std::move(handler), options);
    return Listener(table_, type, id);
}

void EventDispatcher::removeEventListener(const QString& type, ListenerId id) {
    if (table_->remove(type, id) && isBroadcastType(type))
        unregisterBroadcast(type, table_.get());
}

bool EventDispatcher::isBroadcastHeard(const QString& type) {
    const auto& registry = broadcastRegistry();
    const auto it = registry.find(type);
    return it != registry.end() && !it->empty();
}

bool EventDispatcher::hasEventListener(const QString& type) const {
    return table_->has(type);
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // Reached when a handler sends on the event it is handling. The result is the copy's, and
    // preventing the copy's default leaves the original untouched.
    if (event.travelling())
        return dispatchEvent(*event.copyForDispatch());
    event.beginDispatch(this);
    notifyListeners(event, EventPhase::AtTarget);
    event.endDispatch();
    return !event.isDefaultPrevented();
}

void EventDispatcher::notifyListeners(Event& event, EventPhase phase, ListenerId newest) {
    // Hold the table: a listener may destroy this object, and then no further listener runs.
    std::shared_ptr<ListenerTable> table = table_;
    auto entries = table->snapshot(event.type(), phase == EventPhase::Capturing);
    event.setCurrent(this, phase);
    for (const auto& entry : entries) {
        // With newest at 7, a listener with id 8 is skipped even though the snapshot holds it.
        if (entry->removed || entry->id > newest || !table->owner)
            continue;
        entry->handler(event);
        if (event.immediatePropagationStopped())
            break;
    }
}

void EventDispatcher::broadcast(Event& event) {
    auto it = broadcastRegistry().find(event.type());
    if (it == broadcastRegistry().end())
        return;
    // Iterates over a copy, since handlers can add to or erase from the registered list.
    auto tables = it.value();
    for (const auto& weak : tables) {
        auto table = weak.lock();
        if (!table || !table->owner)
            continue;
        // Clears the stop flags for each table, so stopping the event silences only the current
        // dispatcher's remaining listeners.
        event.beginDispatch(table->owner);
        table->owner->notifyListeners(event, EventPhase::AtTarget);
    }
    event.endDispatch();
}

} // namespace rt
