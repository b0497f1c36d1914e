#pragma once

#include "runtime/core/Value.h"
#include "runtime/events/EventDispatcher.h"

#include <QString>
#include <functional>
#include <memory>

namespace rt {

// A context of a native extension: named functions the platform code offers, and its "status"
// events. Extensions are found by id in a registry; this desktop build registers none, so create()
// fails for every id unless a test registered one.
class NativeExtension : public EventDispatcher {
public:
    using Factory = std::function<std::shared_ptr<NativeExtension>(const QString& contextType)>;

    // Calls a function of the extension; none when it gives nothing back.
    virtual Value call(const QString& function, const List& arguments) = 0;
    // Releases the context; calls after it do nothing.
    virtual void dispose() {}

    // A new context of the extension with that id, or null when the platform offers no such extension.
    static std::shared_ptr<NativeExtension> create(const QString& id, const QString& contextType = {});
    // Offers an extension under id (replacing any before); a null factory withdraws it.
    static void registerExtension(const QString& id, Factory factory);
};

} // namespace rt
