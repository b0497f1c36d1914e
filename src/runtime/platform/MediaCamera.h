#pragma once

#include "runtime/platform/Camera.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QVideoSink>
#include <memory>

namespace rt {

// The device's camera through Qt Multimedia: a capture session that feeds a video sink, whose
// latest frame is the current picture. It runs from construction until it is dropped.
class MediaCamera : public Camera {
public:
    // The default video input, started; null when the device has no camera.
    static std::shared_ptr<MediaCamera> openDefault();

    explicit MediaCamera(const QCameraDevice& device);
    ~MediaCamera() override;

    // Picks the format nearest to the size at no less than the rate; the camera keeps its own when
    // it has none that fits.
    void setMode(int width, int height, double framesPerSecond) override;
    QImage currentFrame() const override;

private:
    QCamera camera_;
    QMediaCaptureSession session_;
    QVideoSink sink_;
};

} // namespace rt
