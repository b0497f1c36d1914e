/*
 * Runs the default video input into a sink and hands out the sink's latest frame as an image. The
 * session links camera and sink in the constructor, before the camera starts; frames are then
 * pulled on demand rather than pushed to callers.
 */
#include "runtime/platform/MediaCamera.h"

#include <QMediaDevices>
#include <QVideoFrame>
#include <cstdlib>
#include <limits>

namespace rt {

std::shared_ptr<MediaCamera> MediaCamera::openDefault() {
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull())
        return nullptr;
    return std::make_shared<MediaCamera>(device);
}

MediaCamera::MediaCamera(const QCameraDevice& device) : camera_(device) {
    session_.setCamera(&camera_);
    session_.setVideoSink(&sink_);
    camera_.start();
}

MediaCamera::~MediaCamera() {
    camera_.stop();
}

void MediaCamera::setMode(int width, int height, double framesPerSecond) {
    QCameraFormat best;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const QCameraFormat& format : camera_.cameraDevice().videoFormats()) {
        // Formats too slow for the requested rate are out, however well their size fits.
        if (format.maxFrameRate() < framesPerSecond)
            continue;
        const QSize size = format.resolution();
        // Nearness is the difference in pixel count, not in shape: for 640x480 (307200), 800x600
        // is 172800 away and 1280x720 is 614400. The 64-bit products avoid int overflow, and on a
        // tie the first format listed stays.
        const long long distance =
            std::llabs(qint64(size.width()) * size.height() - qint64(width) * height);
        if (distance < bestDistance) {
            best = format;
            bestDistance = distance;
        }
    }
    if (!best.isNull())
        camera_.setCameraFormat(best);
}

QImage MediaCamera::currentFrame() const {
    return sink_.videoFrame().toImage();
}

} // namespace rt
