/*
 * Sends a picture to the camera roll or to a JPEG file, depending on the platform. The camera roll
 * path returns at once, without encoding; the file path encodes, writes and, on Android, schedules
 * the gallery refresh.
 */
#include "app/export/GalleryWriter.h"

#include "app/export/GalleryFile.h"
#include "app/export/JpegEncoder.h"
#include "app/refreshgallery/RefreshGallery.h"
#include "app/utils/Platform.h"
#include "runtime/core/Provider.h"
#include "runtime/platform/CameraRoll.h"
#include "runtime/render/Raster.h"
#include "runtime/time/Clock.h"

#include <QDateTime>

namespace velmora::export_ {

bool GalleryWriter::write(const rt::Raster& picture) {
    if (utils::Platform::isipad())
        return rt::Provider<rt::CameraRoll>::make()->addBitmap(picture);
    const std::optional<QByteArray> jpeg = JpegEncoder(kQuality).encode(picture);
    // A failed encoding leaves the path empty just as a failed write does, so one check covers
    // both.
    const std::optional<QString> path =
        jpeg ? GalleryFile::write(*jpeg, QDateTime::currentDateTime()) : std::nullopt;
    if (!path)
        return false;
    if (utils::Platform::isAndroid())
        scheduleRefresh(*path);
    return true;
}

void GalleryWriter::scheduleRefresh(const QString& file) {
    // The path is captured by value because the call runs after write() has returned.
    refresh_ = rt::Clock::schedule(rt::Clock::now() + kRefreshDelayMs, [file] {
        try {
            refreshgallery::RefreshGallery::instance().refresh(file);
        } catch (const std::exception&) {
            // Without the extension the gallery finds the file on its own later.
        }
    });
}

} // namespace velmora::export_
