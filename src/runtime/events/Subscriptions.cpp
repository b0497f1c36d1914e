/*
 * Stores each listener's token, since a discarded one would remove the listener immediately.
 */
#include "runtime/events/Subscriptions.h"

namespace rt {

void Subscriptions::on(EventDispatcher& source, const QString& type, EventHandler handler,
                       ListenerOptions options) {
    listeners_.push_back(source.listen(type, std::move(handler), options));
}

} // namespace rt
