/*
 * Makes the Qt Multimedia camera the default, keeping that dependency out of Camera.h.
 */
#include "runtime/platform/Camera.h"

#include "runtime/platform/MediaCamera.h"

namespace rt {

std::shared_ptr<Camera> Camera::fallback() {
    return MediaCamera::openDefault();
}

} // namespace rt
