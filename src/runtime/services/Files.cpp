#include "runtime/services/Files.h"

#include "runtime/services/Volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QUuid>

namespace rt {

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
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool Files::write(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty() || !makeFolder(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool Files::writeNew(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    if (path.isEmpty() || target.exists() || !makeFolder(target.absolutePath()))
        return false;
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.new_XXXXXX"));
    if (!file.open())
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    // A rename never replaces an existing file here; the temporary file goes whatever happens.
    file.setAutoRemove(false);
    if (written && QFile::rename(file.fileName(), path))
        return true;
    QFile::remove(file.fileName());
    return false;
}

bool Files::writeScratch(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty() || !makeFolder(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (file.write(bytes) == bytes.size())
        return true;
    file.remove();
    return false;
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
    const QString aside = info.absoluteDir().filePath(
        QStringLiteral(".%1.%2.removing").arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    if (!QFile::rename(path, aside))
        return false;
    QThreadPool::globalInstance()->start([aside] { QFile::remove(aside); });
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
