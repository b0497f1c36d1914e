#pragma once

#include "runtime/core/Provider.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/time/NextTurn.h"

namespace rt {

class Raster;

// The device's picture library. This build has none: every add answers "ioError" with "not
// available". Get one with Provider<CameraRoll>::make().
class CameraRoll : public EventDispatcher {
public:
    // What Provider gives when nothing is installed: the facility of this build.
    static std::shared_ptr<CameraRoll> fallback() { return std::make_shared<CameraRoll>(); }

    // True when the platform has this facility.
    virtual bool isAvailable() const { return false; }
    // Adds a copy of picture to the library. Answers on a later turn: Event "complete" or DataEvent
    // "ioError". False when the library cannot be reached.
    virtual bool addBitmap(const Raster& picture);

protected:
    NextTurn answer_;
};

} // namespace rt
