#pragma once

#include "runtime/core/Provider.h"

#include <QImage>

namespace rt {

// A live camera picture. Provider<Camera>::make() gives the device's default camera, or null where
// the device has none, which callers take as "no camera".
class Camera {
public:
    virtual ~Camera() = default;
    // What Provider gives when nothing is installed: the default camera, or null without one.
    static std::shared_ptr<Camera> fallback();

    // Asks for a capture size and rate; the camera picks the nearest it has.
    virtual void setMode(int width, int height, double framesPerSecond) = 0;
    // The picture the camera shows now; null before the first frame arrives.
    virtual QImage currentFrame() const = 0;
};

} // namespace rt
