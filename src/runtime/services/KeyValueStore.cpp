/*
 * Opens stores by name through one process-wide function; while that is empty, as it is at first,
 * each open makes a new file-backed store.
 */
#include "runtime/services/KeyValueStore.h"

#include "runtime/services/FileKeyValueStore.h"

namespace rt {

namespace {

KeyValueStore::Opener& opener() {
    static KeyValueStore::Opener installed;
    return installed;
}

} // namespace

std::shared_ptr<KeyValueStore> KeyValueStore::open(const QString& name) {
    if (opener())
        return opener()(name);
    return std::make_shared<FileKeyValueStore>(FileKeyValueStore::pathFor(name));
}

void KeyValueStore::setOpener(Opener replacement) {
    opener() = std::move(replacement);
}

} // namespace rt
