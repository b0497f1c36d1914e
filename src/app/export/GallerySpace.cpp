/*
 * Checks free space against a fixed bound, so that only a measured shortage counts as no room.
 */
#include "app/export/GallerySpace.h"

#include "runtime/services/Files.h"

namespace velmora::export_ {

bool GallerySpace::enough(const QString& folder) {
    const auto free = rt::Files::bytesFree(folder);
    return !free || *free >= kPictureBytes;
}

} // namespace velmora::export_
