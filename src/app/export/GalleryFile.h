#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace velmora::export_ {

// Picture files in the gallery folder "DCIM/Fresko/" under the user's home folder, named by the
// local date and time of the save.
class GalleryFile {
public:
    // "fresko_" + year, month, " ", day, "_", hours, minutes, seconds, without the extension.
    static QString baseName(const QDateTime& when);
    // The folder the pictures go to, ending in "/".
    static QString folder();
    // Writes a new picture named for when; a name already taken gets " 2", " 3", ... before ".jpg",
    // so no picture is ever replaced. The full path written, or none, with no file left, on failure.
    static std::optional<QString> write(const QByteArray& jpeg, const QDateTime& when);
};

} // namespace velmora::export_
