#pragma once

#include "runtime/events/Event.h"

#include <QHash>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rt {

using EventHandler = std::function<void(Event&)>;
using ListenerId = std::uint64_t;

struct ListenerOptions {
    bool capture = false;
    int priority = 0;
};

// The listeners of one dispatcher, by type. Shared so that tokens and broadcasts can tell whether the
// dispatcher still exists; `owner` is cleared when the dispatcher is destroyed.
class ListenerTable {
public:
    struct Entry {
        ListenerId id;
        ListenerOptions options;
        EventHandler handler;
        bool removed = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    explicit ListenerTable(EventDispatcher* owner) : owner(owner) {}

    // Inserts after every entry of the same or higher priority, so ties keep registration order.
    ListenerId add(const QString& type, EventHandler handler, ListenerOptions options);
    // Returns whether the type now has no listeners left.
    bool remove(const QString& type, ListenerId id);
    // Whether the type has a listener left.
    bool has(const QString& type) const;
    // The entries of one phase as they stand now: later additions wait for the next dispatch.
    std::vector<EntryPtr> snapshot(const QString& type, bool capture) const;
    // The types with listeners.
    std::vector<QString> types() const;
    // Removes every entry; a dispatch under way skips them.
    void clear();
    // Ids grow across all tables: a dispatch through several nodes skips listeners newer than this.
    static ListenerId newestId() { return nextId_ - 1; }

    EventDispatcher* owner;

private:
    QHash<QString, std::vector<EntryPtr>> entries_;
    static inline ListenerId nextId_ = 1;
};

} // namespace rt
