#pragma once

#include "runtime/core/Value.h"

#include <QString>
#include <functional>
#include <memory>

namespace rt {

// A persisted store of named values that survives restarts, opened by store name. open() gives the
// file-backed store unless a test installed another opener.
class KeyValueStore {
public:
    using Opener = std::function<std::shared_ptr<KeyValueStore>(const QString& name)>;

    virtual ~KeyValueStore() = default;

    // The value under key, or none when the store holds nothing there.
    virtual Value read(const QString& key) const = 0;
    // Sets key to value and writes the store to disk at once; false when the write failed (the
    // value is then not kept). Writing none removes the key.
    virtual bool write(const QString& key, const Value& value) = 0;

    // Opens the store of that name.
    static std::shared_ptr<KeyValueStore> open(const QString& name);
    // Replaces the way stores are opened; null restores the file-backed stores.
    static void setOpener(Opener opener);
};

} // namespace rt
