/*
 * Chooses the notice that follows a save. The caller passes only success or failure, so the cause
 * of a failure is worked out here from the free space.
 */
#include "app/export/GalleryNotice.h"

#include "app/export/GalleryFile.h"
#include "app/export/GallerySpace.h"
#include "app/utils/StatusAnimation.h"

#include <QDir>

namespace velmora::export_ {

void GalleryNotice::tell(bool saved) {
    const QString folder = GalleryFile::folder();
    if (!saved) {
        // Space that cannot be measured counts as enough, so that case is shown as FolderLocked.
        utils::StatusAnimation::instance()->showFailure(GallerySpace::enough(folder)
                                                            ? art::StatusArt::Failure::FolderLocked
                                                            : art::StatusArt::Failure::NoSpace);
        return;
    }
    // The folder as the gallery shows it: its last two names.
    utils::StatusAnimation::instance()->showSaved(QDir::cleanPath(folder).section(QLatin1Char('/'), -2));
}

} // namespace velmora::export_
