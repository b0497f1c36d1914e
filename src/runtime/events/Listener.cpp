/*
 * Ties a listener's registration to a token. Id 0 marks an empty token, so one moved from or
 * already reset removes nothing when destroyed.
 */
#include "runtime/events/Listener.h"

#include "runtime/events/EventDispatcher.h"

#include <utility>

namespace rt {

Listener::Listener(std::weak_ptr<ListenerTable> table, QString type, ListenerId id)
    : table_(std::move(table)), type_(std::move(type)), id_(id) {}

Listener::Listener(Listener&& other) noexcept
    : table_(std::move(other.table_)), type_(std::move(other.type_)), id_(std::exchange(other.id_, 0)) {}

Listener& Listener::operator=(Listener&& other) noexcept {
    if (this != &other) {
        // Without this the listener held so far would stay registered with no token left to remove
        // it.
        reset();
        table_ = std::move(other.table_);
        type_ = std::move(other.type_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Listener::reset() {
    if (id_ == 0)
        return;
    // Goes through the owner, not the table, so that the broadcast registry is updated too.
    if (auto table = table_.lock(); table && table->owner)
        table->owner->removeEventListener(type_, id_);
    table_.reset();
    id_ = 0;
}

bool Listener::active() const {
    auto table = table_.lock();
    return id_ != 0 && table && table->owner && table->has(type_);
}

} // namespace rt
