/*
 * Refuses every picture: false comes back at once, ioError follows later.
 */
#include "runtime/platform/CameraRoll.h"

#include "runtime/platform/NotAvailable.h"

namespace rt {

bool CameraRoll::addBitmap(const Raster&) {
    answerNotAvailable(answer_, *this);
    return false;
}

} // namespace rt
