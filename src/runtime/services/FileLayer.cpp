/*
 * Carries out file operations by path with POSIX calls, keeping no descriptor open from one call
 * to the next; replace and syncFolder go through Files instead. Appended bytes are durable only
 * after sync, and a rename only after syncFolder, so callers order these steps themselves. One
 * shared pointer holds the layer in use, which current, shared and setCurrent all reach.
 */
#include "runtime/services/FileLayer.h"

#include "runtime/services/Files.h"

#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

std::shared_ptr<FileLayer>& installed() {
    static std::shared_ptr<FileLayer> layer = std::make_shared<FileLayer>();
    return layer;
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// Writes every byte, going on after the short writes a signal or a pipe may cause.
bool writeAll(int file, const QByteArray& bytes) {
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t written = ::write(file, bytes.constData() + at, std::size_t(bytes.size() - at));
        if (written <= 0)
            return false;
        at += written;
    }
    return true;
}

} // namespace

FileLayer::Read FileLayer::read(const QString& path, qint64 maxBytes) const {
    // O_NONBLOCK keeps the open from hanging on a pipe that has no writer; O_NOFOLLOW makes a link
    // fail with an error other than ENOENT, hence Other.
    const int file = ::open(native(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    struct stat facts {};
    if (file < 0)
        return {errno == ENOENT ? Read::Kind::Missing : Read::Kind::Other, {}, false};
    if (::fstat(file, &facts) != 0 || !S_ISREG(facts.st_mode)) {
        ::close(file);
        return {Read::Kind::Other, {}, false};
    }
    QByteArray bytes(qsizetype(std::min<qint64>(facts.st_size, maxBytes)), Qt::Uninitialized);
    qsizetype at = 0;
    while (at < bytes.size()) {
        const ssize_t got = ::read(file, bytes.data() + at, std::size_t(bytes.size() - at));
        if (got <= 0)
            break;
        at += got;
    }
    ::close(file);
    bytes.truncate(at);
    // Judged by the size taken before reading: a 10-byte file read with maxBytes 4 gives 4 bytes
    // and longer true.
    return {Read::Kind::File, bytes, facts.st_size > at};
}

bool FileLayer::append(const QString& path, const QByteArray& bytes) {
    const int file = ::open(native(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    struct stat facts {};
    // The length before the write is what a failed append is cut back to, so nothing is written
    // when it cannot be learned.
    const bool measured = ::fstat(file, &facts) == 0;
    const bool written = measured && writeAll(file, bytes);
    // A part written entry would hide every later one: take it back.
    if (!written && measured)
        (void)::ftruncate(file, facts.st_size);
    ::close(file);
    return written;
}

bool FileLayer::resize(const QString& path, qint64 size) {
    return ::truncate(native(path).constData(), size) == 0;
}

bool FileLayer::sync(const QString& path) {
    const int file = ::open(native(path).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0)
        return false;
    // Flushes the file's data whichever descriptor wrote it, so a fresh one serves for earlier
    // appends.
    const bool synced = ::fdatasync(file) == 0;
    ::close(file);
    return synced;
}

bool FileLayer::replace(const QString& path, const QByteArray& bytes) {
    // A plain file stays until the new one takes its name; a link goes first, never written through.
    struct stat facts {};
    if (::lstat(native(path).constData(), &facts) == 0 && !S_ISREG(facts.st_mode) && !remove(path))
        return false;
    return Files::write(path, bytes);
}

bool FileLayer::rename(const QString& from, const QString& to) {
    return ::rename(native(from).constData(), native(to).constData()) == 0;
}

bool FileLayer::syncFolder(const QString& path) {
    return Files::syncFolderOf(path);
}

bool FileLayer::remove(const QString& path) {
    // A name already absent counts as removed; a folder fails, since unlink does not take one.
    return ::unlink(native(path).constData()) == 0 || errno == ENOENT;
}

FileLayer& FileLayer::current() {
    return *installed();
}

std::shared_ptr<FileLayer> FileLayer::shared() {
    return installed();
}

void FileLayer::setCurrent(std::shared_ptr<FileLayer> layer) {
    // A reference from current() lasts only while its layer is installed or shared elsewhere.
    installed() = layer ? std::move(layer) : std::make_shared<FileLayer>();
}

} // namespace rt
