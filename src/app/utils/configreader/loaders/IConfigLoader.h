#pragma once

#include "app/utils/configreader/datalayer/IStorage.h"
#include "runtime/events/EventDispatcher.h"

namespace velmora::utils::configreader::loaders {

// Loads one configuration file into a storage tree and reports "ready" or "error" (LoaderEvent).
class IConfigLoader : public rt::EventDispatcher {
public:
    // Requests a file: a text path relative to the application folder, or a reference to an
    // rt::UrlRequest. Anything else (none, a number) requests nothing and reports nothing.
    virtual void load(const rt::Value& request) = 0;
    // The tree of the last file that loaded and parsed; none before the first.
    virtual datalayer::StoragePtr storage() const = 0;
    // Stops listening to the load in flight and closes it; nothing more is reported.
    virtual void destroy() = 0;
};

} // namespace velmora::utils::configreader::loaders
