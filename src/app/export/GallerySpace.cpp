#include "app/export/GallerySpace.h"

#include "runtime/services/Files.h"

#include <QDir>
#include <QFileInfo>

namespace velmora::export_ {

bool GallerySpace::enough(const QString& folder) {
    QString existing = QDir::cleanPath(folder);
    while (!rt::Files::isFolder(existing) && QFileInfo(existing).absolutePath() != existing)
        existing = QFileInfo(existing).absolutePath();
    const auto free = rt::Files::bytesFree(existing);
    return !free || *free >= kPictureBytes;
}

} // namespace velmora::export_
