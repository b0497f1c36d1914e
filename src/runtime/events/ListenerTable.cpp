/*
 * Keeps each type's listeners sorted by priority and hands out snapshots for dispatch. Snapshots
 * share the entries themselves, so a removed flag set later is seen by a dispatch already running.
 */
#include "runtime/events/ListenerTable.h"

#include <algorithm>

namespace rt {

ListenerId ListenerTable::add(const QString& type, EventHandler handler, ListenerOptions options) {
    auto& list = entries_[type];
    auto entry = std::make_shared<Entry>(Entry{nextId_++, options, std::move(handler)});
    // Finds the first entry of lower priority. With priorities 5, 0, 0, a new 5 goes to index 1
    // and a new 0 to the end.
    auto pos = std::find_if(list.begin(), list.end(),
                            [&](const EntryPtr& e) { return e->options.priority < options.priority; });
    list.insert(pos, entry);
    return entry->id;
}

bool ListenerTable::remove(const QString& type, ListenerId id) {
    auto it = entries_.find(type);
    if (it == entries_.end())
        return false;
    auto& list = it.value();
    auto pos = std::find_if(list.begin(), list.end(), [&](const EntryPtr& e) { return e->id == id; });
    if (pos == list.end())
        return false;
    (*pos)->removed = true;
    // The flag must be set before this, while pos is still valid.
    list.erase(pos);
    if (!list.empty())
        return false;
    // Drops the empty list so that types() names only types with listeners. True comes back only
    // here; an unknown id gives false, as does a type with listeners left.
    entries_.erase(it);
    return true;
}

bool ListenerTable::has(const QString& type) const {
    auto it = entries_.find(type);
    return it != entries_.end() && !it.value().empty();
}

std::vector<ListenerTable::EntryPtr> ListenerTable::snapshot(const QString& type, bool capture) const {
    std::vector<EntryPtr> out;
    auto it = entries_.find(type);
    if (it == entries_.end())
        return out;
    for (const auto& e : it.value())
        if (e->options.capture == capture)
            out.push_back(e);
    return out;
}

std::vector<QString> ListenerTable::types() const {
    std::vector<QString> out;
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        out.push_back(it.key());
    return out;
}

void ListenerTable::clear() {
    // Marks the entries first, because running snapshots keep them alive after the table lets go.
    for (auto& list : entries_)
        for (auto& e : list)
            e->removed = true;
    entries_.clear();
}

} // namespace rt
