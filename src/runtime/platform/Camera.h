#pragma once

#include "runtime/core/Provider.h"

#include <QImage>

namespace rt {

// A live camera picture. This build has no camera: Provider<Camera>::make() gives null, which
// callers take as "no camera" (an empty preview).
class Camera {
public:
    virtual ~Camera() = default;
    // What Provider gives when nothing is installed: no camera.
    static std::shared_ptr<Camera> fallback() { return nullptr; }

    // Asks for a capture size and rate; the camera picks the nearest it has.
    virtual void setMode(int width, int height, double framesPerSecond) = 0;
    // The picture the camera shows now; null before the first frame arrives.
    virtual QImage currentFrame() const = 0;
};

} // namespace rt
