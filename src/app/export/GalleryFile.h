#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace velmora::export_ {

// Picture files (and painting documents beside them) in the gallery folder "DCIM/Fresko/" under the user's home folder, named by the
// local date and time of the save.
class GalleryFile {
public:
    // "fresko_" + year, month, " ", day, "_", hours, minutes, seconds, without the extension.
    static QString baseName(const QDateTime& when);
    // The folder the pictures go to, ending in "/".
    static QString folder();
    // Writes a new file named for when with the extension; a name already taken gets " 2", " 3",
    // ... before it, so no file is ever replaced. The full path written, or none, with no file
    // left, on failure.
    static std::optional<QString> write(const QByteArray& bytes, const QDateTime& when,
                                        const QString& extension = QStringLiteral(".jpg"));
    // Moves a finished file (written in the gallery folder, so on its volume) to a new name for when
    // with the extension (".mp4"), under the same rules; none, with the finished file left, on failure.
    static std::optional<QString> place(const QString& finished, const QDateTime& when, const QString& extension);

private:
    // Offers put the first free name for when, in order; the name put made, or none once put failed.
    static std::optional<QString> claim(const QDateTime& when, const QString& extension,
                                        const std::function<bool(const QString&)>& put);
};

} // namespace velmora::export_
