#pragma once

#include "runtime/core/Record.h"
#include "runtime/services/KeyValueStore.h"

namespace rt {

// A key-value store kept as one JSON object in a file, rewritten atomically on every write. A
// missing file reads as an empty store; a damaged one keeps the members that still parse, and a copy
// of it is left beside it (damagedCopyPath) before the next write replaces it.
class FileKeyValueStore : public KeyValueStore {
public:
    // Reads the file at path now.
    explicit FileKeyValueStore(QString path);

    // The file of the store with that name: in private storage, the name percent-encoded.
    static QString pathFor(const QString& name);
    // Where the copy of a damaged store file at path is kept.
    static QString damagedCopyPath(const QString& path);

    Value read(const QString& key) const override;
    bool write(const QString& key, const Value& value) override;

private:
    QString path_;
    Record values_;
};

} // namespace rt
