#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace rt {

// Whole-file operations on real paths. All run on the calling thread except the deletions in
// removeLater and publish, which finish on a worker.
class Files {
public:
    // True when a file or folder is at path.
    static bool exists(const QString& path);
    // True when a folder is at path.
    static bool isFolder(const QString& path);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool makeFolder(const QString& path);
    // The whole file, or none when it cannot be read.
    static std::optional<QByteArray> read(const QString& path);
    // Replaces the file as one step, creating its folder as needed: readers see the old content or
    // the new one, never a mixture, also after a crash. True on success.
    static bool write(const QString& path, const QByteArray& bytes);
    // Writes a scratch file that may be lost or cut short by a crash (readers must check what they
    // read): no forced sync to disk, so large temporary files cost a third of write(). True on success.
    static bool writeScratch(const QString& path, const QByteArray& bytes);
    // Writes a new file at path, creating its folder as needed, and never replaces one: the bytes go
    // to a temporary file beside it that takes the name only once all of them are written. False,
    // with nothing left behind, when a file is at path already or any step fails.
    static bool writeNew(const QString& path, const QByteArray& bytes);
    // Gives the file at path the mode a file created there now would get (0666 less the umask), as
    // a file written through a private temporary one otherwise keeps 0600. True on success.
    static bool takeNewFileMode(const QString& path);
    // Renames the file at temporary to path, replacing what is there in one step, and may run on any
    // thread. A file it replaces is deleted on a worker, as removeLater does, so the caller does not
    // wait for its blocks to be freed; a file stays at path throughout. True on success.
    static bool publish(const QString& temporary, const QString& path);
    // Makes the list of names in the folder of path durable, so that a rename into it survives a
    // power loss. True on success.
    static bool syncFolderOf(const QString& path);
    // Deletes a file, or a folder with everything in it; true when nothing is left at path.
    static bool remove(const QString& path);
    // Deletes a file without waiting for the deletion. The name is free at once (the file is moved
    // aside first), so a new file of the same name written right after is never caught. False when
    // there was nothing to delete or the file could not be moved aside.
    static bool removeLater(const QString& path);
    // Names of the files and folders directly in folder, sorted by name; hidden ones (such as the
    // files removeLater has moved aside) only when asked for.
    static QStringList list(const QString& folder, bool withHidden = false);
    // Bytes free on the volume of folder, as the current Volumes answer.
    static std::optional<qint64> bytesFree(const QString& folder);
};

} // namespace rt
