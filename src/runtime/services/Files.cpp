#include "runtime/services/Files.h"

#include "runtime/services/Volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QUuid>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

// The hidden name beside path that a file takes while it is being deleted: the folder's sweeps find
// it there should a crash cut the deletion short.
QString asidePath(const QFileInfo& info) {
    // Staying in the same folder keeps the later rename or link on one volume, and the fresh UUID
    // keeps two deletions of the same name apart. Both texts go in with one arg call, so a file
    // name that itself holds %2 is not filled in again.
    return info.absoluteDir().filePath(
        QStringLiteral(".%1.%2.removing").arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
}

// The task holds its own copy of the path, as the caller's string may be gone before a pool thread
// runs it. Whether the deletion worked is not reported.
void removeOnWorker(const QString& path) {
    QThreadPool::globalInstance()->start([path] { QFile::remove(path); });
}

} // namespace

bool Files::syncFolderOf(const QString& path) {
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0;
    ::close(folder);
    return synced;
}

bool Files::exists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool Files::isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool Files::makeFolder(const QString& path) {
    return !path.isEmpty() && QDir().mkpath(path);
}

std::optional<QByteArray> Files::read(const QString& path) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll returns what it got before an error, so without this check part of a file would pass
    // for the whole. An empty file gives empty bytes, not none.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool Files::write(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty() || !makeFolder(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    // Unbuffered, so that a full disk shows in the write: a buffered one commits a file cut short.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    syncFolderOf(path);
    return true;
}

bool Files::writeNew(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    if (path.isEmpty() || target.exists() || !makeFolder(target.absolutePath()))
        return false;
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.new_XXXXXX"));
    if (!file.open())
        return false;
    // A buffered write that fills the disk still flushes as a success: the size tells. The data is
    // synced before the rename, so that the name never stands for a file a power loss cuts short.
    const bool written = file.write(bytes) == bytes.size() && file.flush() && file.size() == bytes.size() &&
                         ::fdatasync(file.handle()) == 0;
    file.close();
    // A rename never replaces an existing file here; the temporary file goes whatever happens.
    file.setAutoRemove(false);
    if (written && QFile::rename(file.fileName(), path)) {
        syncFolderOf(path);
        return true;
    }
    QFile::remove(file.fileName());
    return false;
}

bool Files::takeNewFileMode(const QString& path) {
    // umask can only be read by setting it; the interface thread is the only one creating files.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask) == 0;
}

bool Files::writeScratch(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty() || !makeFolder(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    // Unbuffered, so that a full disk fails the write; only a plain file is taken away then, never
    // a device such as /dev/full.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) == bytes.size())
        return true;
    file.close();
    if (QFileInfo(path).isFile() && !QFileInfo(path).isSymLink())
        QFile::remove(path);
    return false;
}

bool Files::publish(const QString& temporary, const QString& path) {
    const QByteArray nativePath = QFile::encodeName(path);
    // A second link keeps the old file's blocks until a worker deletes it; where links cannot be
    // made, the rename frees them itself.
    const QString aside = asidePath(QFileInfo(path));
    const QByteArray nativeAside = QFile::encodeName(aside);
    const bool kept = ::link(nativePath.constData(), nativeAside.constData()) == 0;
    const bool renamed = std::rename(QFile::encodeName(temporary).constData(), nativePath.constData()) == 0;
    if (kept)
        removeOnWorker(aside);
    if (renamed)
        syncFolderOf(path);
    return renamed;
}

bool Files::remove(const QString& path) {
    if (isFolder(path))
        return QDir(path).removeRecursively();
    return !exists(path) || QFile::remove(path);
}

bool Files::removeLater(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return false;
    const QString aside = asidePath(info);
    // If the move fails, the file keeps its name and no deletion is queued.
    if (!QFile::rename(path, aside))
        return false;
    removeOnWorker(aside);
    return true;
}

QStringList Files::list(const QString& folder, bool withHidden) {
    if (!isFolder(folder))
        return {};
    const QDir::Filters hidden = withHidden ? QDir::Hidden : QDir::Filters();
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | hidden, QDir::Name);
}

std::optional<qint64> Files::bytesFree(const QString& folder) {
    return Volumes::current().bytesFree(folder);
}

} // namespace rt
