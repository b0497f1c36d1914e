#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace rt {

// The file operations that a journal's durability rests on, by path. The real ones work on the
// disk; a test puts a double in place with setCurrent (one that simulates a power loss, say). Every
// operation may run on any thread, and none follows a link.
class FileLayer {
public:
    // What stands at a path, and the first bytes of it when it is a plain file.
    struct Read {
        enum class Kind { Missing, File, Other };
        Kind kind = Kind::Missing;
        QByteArray bytes;
        // Whether the file holds more than was read.
        bool longer = false;
    };

    virtual ~FileLayer() = default;

    // At most maxBytes of the plain file at path; a link or a folder there is Other.
    virtual Read read(const QString& path, qint64 maxBytes) const;
    // Appends all of bytes to the file at path, creating it in an existing folder; on failure the
    // file keeps its length. True when every byte was written.
    virtual bool append(const QString& path, const QByteArray& bytes);
    // Cuts the file at path to size bytes.
    virtual bool resize(const QString& path, qint64 size);
    // Makes what was written to the file at path durable, waiting for the disk.
    virtual bool sync(const QString& path);
    // Replaces what is at path (a file or a link) by a file holding bytes, durably: written beside it,
    // synced, renamed into place and the folder synced, so that a crash leaves one or the other.
    virtual bool replace(const QString& path, const QByteArray& bytes);
    // Gives the file at from the name to, replacing what is there (a link too, never followed) in
    // one step; durable once the folder is synced.
    virtual bool rename(const QString& from, const QString& to);
    // Makes the names in the folder of path durable, waiting for the disk.
    virtual bool syncFolder(const QString& path);
    // Deletes the file or link at path; true when nothing is left there.
    virtual bool remove(const QString& path);

    // The layer in use (the real one unless a test replaced it).
    static FileLayer& current();
    // The same, shared: a worker thread keeps it, so that a replacement meanwhile cannot free it.
    static std::shared_ptr<FileLayer> shared();
    // Replaces the layer in use; null restores the real one.
    static void setCurrent(std::shared_ptr<FileLayer> layer);
};

} // namespace rt
