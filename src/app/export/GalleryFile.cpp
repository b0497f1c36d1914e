/*
 * Names gallery files by time and finds a free name for each. write() and place() differ only in
 * the function they hand to claim(), one creating the file from bytes and the other renaming a
 * finished one; claim() does the search for both.
 */
#include "app/export/GalleryFile.h"

#include "app/utils/Utils.h"
#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"

#include <QFile>

namespace velmora::export_ {

QString GalleryFile::baseName(const QDateTime& when) {
    const QDate date = when.date();
    const QTime time = when.time();
    // For 14 December 2031 at 15:42:37 this gives "fresko_203112 14_154237".
    return QStringLiteral("fresko_%1%2 %3_%4%5%6")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(utils::Utils::formatNumber(date.month()), utils::Utils::formatNumber(date.day()),
             utils::Utils::formatNumber(time.hour()), utils::Utils::formatNumber(time.minute()),
             utils::Utils::formatNumber(time.second()));
}

QString GalleryFile::folder() {
    return rt::Folders::home() + QStringLiteral("/DCIM/Fresko/");
}

std::optional<QString> GalleryFile::write(const QByteArray& bytes, const QDateTime& when, const QString& extension) {
    return claim(when, extension, [&bytes](const QString& path) { return rt::Files::writeNew(path, bytes); });
}

// A rename never replaces an existing file, so a name taken meanwhile fails instead of being lost.
std::optional<QString> GalleryFile::place(const QString& finished, const QDateTime& when, const QString& extension) {
    return claim(when, extension, [&finished](const QString& path) { return QFile::rename(finished, path); });
}

std::optional<QString> GalleryFile::claim(const QDateTime& when, const QString& extension,
                                          const std::function<bool(const QString&)>& put) {
    const QString stem = folder() + baseName(when);
    // Two saves within the same second share a stem, so the second one gets " 2" before its
    // extension and a third gets " 3".
    for (int copy = 1;; ++copy) {
        const QString path = stem + (copy == 1 ? QString() : QStringLiteral(" %1").arg(copy)) + extension;
        // Only a taken name leads to another try. A put that fails ends the search, as otherwise a
        // folder that cannot be written would keep the loop going forever.
        if (rt::Files::exists(path))
            continue;
        // A media indexer running as another user must be able to read the picture.
        if (put(path) && rt::Files::takeNewFileMode(path))
            return path;
        return std::nullopt;
    }
}

} // namespace velmora::export_
