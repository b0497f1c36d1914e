#pragma once

#include <QString>
#include <QtGlobal>

namespace velmora::export_ {

// Whether the gallery's volume has room for a picture, to tell a full device from a folder that
// cannot be written when a save fails.
class GallerySpace {
public:
    // A generous bound on one saved picture.
    static constexpr qint64 kPictureBytes = 8 * 1024 * 1024;

    // True when the volume of folder (or of its nearest existing parent) has room for a picture,
    // and when its space cannot be measured.
    static bool enough(const QString& folder);
};

} // namespace velmora::export_
