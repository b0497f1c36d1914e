#pragma once

#include "runtime/events/ListenerTable.h"

#include <memory>

namespace rt {

// A move-only registration: destroying it removes the listener. Safe when the dispatcher is gone first.
class Listener {
public:
    Listener() = default;
    Listener(std::weak_ptr<ListenerTable> table, QString type, ListenerId id);
    ~Listener() { reset(); }
    Listener(Listener&& other) noexcept;
    Listener& operator=(Listener&& other) noexcept;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Removes the listener now; the token becomes empty.
    void reset();
    // Whether the listener is still registered on a living dispatcher.
    bool active() const;

private:
    std::weak_ptr<ListenerTable> table_;
    QString type_;
    ListenerId id_ = 0;
};

} // namespace rt
