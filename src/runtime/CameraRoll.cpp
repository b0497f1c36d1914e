/*
 * Adds no bitmap: the call returns false and an "ioError" event follows on a later turn.
 */
#include "runtime/CameraRoll.h"

#include "runtime/NotAvailable.h"

namespace rt {

bool CameraRoll::addBitmap(const Raster&) {
    answerNotAvailable(answer_, *this);
    return false;
}

} // namespace rt
