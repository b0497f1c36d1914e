#pragma once

#include "runtime/events/EventDispatcher.h"
#include "runtime/events/Listener.h"

#include <vector>

namespace rt {

// Holds the listeners an object registered; they all go when it is destroyed, so no handler can run
// after its owner. Keep it as the last member so it dies before the state its handlers touch.
class Subscriptions {
public:
    // Listens on source and keeps the token.
    void on(EventDispatcher& source, const QString& type, EventHandler handler, ListenerOptions options = {});
    // Listens on source with a member function of object, which must own this holder (or outlive it).
    template <class Object, class Class>
    void on(EventDispatcher& source, const QString& type, Object* object, void (Class::*handler)(Event&),
            ListenerOptions options = {}) {
        on(
            source, type, [object, handler](Event& event) { (object->*handler)(event); }, options);
    }
    // Takes over a token made elsewhere.
    void add(Listener listener) { listeners_.push_back(std::move(listener)); }
    // Removes every listener held.
    void clear() { listeners_.clear(); }
    // The number of tokens held (spent ones included).
    std::size_t size() const { return listeners_.size(); }

private:
    std::vector<Listener> listeners_;
};

} // namespace rt
