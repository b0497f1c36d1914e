/*
 * Holds a record of values in memory and mirrors it to one JSON file, read once at construction
 * and rewritten whole on each write().
 */
#include "runtime/services/FileKeyValueStore.h"

#include "runtime/codecs/Json.h"
#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"

#include <QDir>
#include <QUrl>

namespace rt {

// A missing or empty file gives an empty store. JSON that parses to something other than a record
// is treated as damaged too.
FileKeyValueStore::FileKeyValueStore(QString path) : path_(std::move(path)) {
    const auto bytes = Files::read(path_);
    if (!bytes || bytes->isEmpty())
        return;
    const auto parsed = Json::parse(*bytes);
    if (parsed && parsed->record()) {
        values_ = *parsed->record();
        return;
    }
    // The next write replaces the file: the damaged one is kept beside it for whoever looks later.
    Files::write(damagedCopyPath(path_), *bytes);
    values_ = Json::objectMembers(*bytes);
}

QString FileKeyValueStore::damagedCopyPath(const QString& path) {
    return path + QStringLiteral(".damaged");
}

QString FileKeyValueStore::pathFor(const QString& name) {
    // Encoding turns a slash into %2F, so "a/b" stays one file name.
    const QString file = QString::fromLatin1(QUrl::toPercentEncoding(name)) + QStringLiteral(".store.json");
    return QDir(Folders::storage()).filePath(file);
}

Value FileKeyValueStore::read(const QString& key) const {
    return values_.get(key);
}

// The change is made on a copy and adopted after the file is written, so a failed write leaves the
// values in memory unchanged. Writing none removes the key.
bool FileKeyValueStore::write(const QString& key, const Value& value) {
    Record next = values_;
    if (value.isNone())
        next.remove(key);
    else
        next.set(key, value.deepCopy());
    if (!Files::write(path_, Json::serialize(Value(next))))
        return false;
    values_ = std::move(next);
    return true;
}

} // namespace rt
