#pragma once

#include "runtime/time/ScheduledCall.h"

#include <QString>
#include <cstdint>

namespace rt {
class Raster;
}

namespace velmora::export_ {

// Stores pictures in the device's gallery: on iOS in the camera roll, elsewhere as a JPEG of
// quality 98 in the gallery folder (GalleryFile), which on Android the system gallery is asked to
// list shortly after. The pending request goes with the writer.
class GalleryWriter {
public:
    static constexpr int kQuality = 98;
    // The gallery is asked to list a new file this long after it was written.
    static constexpr std::int64_t kRefreshDelayMs = 100;

    // Stores the whole raster, named for the local time now. False when it was not stored; nothing
    // waits for the camera roll's answer.
    bool write(const rt::Raster& picture);

private:
    void scheduleRefresh(const QString& file);

    rt::ScheduledCall refresh_;
};

} // namespace velmora::export_
