#pragma once

#include "app/layers/vectorlayer/ImageSource.h"
#include "runtime/display/Bitmap.h"
#include "runtime/platform/Camera.h"

#include <memory>

namespace velmora::layers::vectorlayer {

// The camera as the source: a live picture in "video_cl" with the shutter "photo_cl" centred on
// it; a tap on the source takes one photo, which the owner gets as a JPEG. Without a camera the
// source says so on its label and takes no photo.
class WebcamSource : public ImageSource {
public:
    static constexpr double kFramesPerSecond = 35;

    explicit WebcamSource(ImageSprite& owner);

    void setSize(const rt::Rect& rect) override;
    void destroy() override;

    bool hasCamera() const { return camera_ != nullptr; }

private:
    void showFrame();
    void takePhoto();

    rt::DisplayObjectPtr bg_;
    rt::BitmapPtr video_;
    rt::DisplayObjectPtr shutter_;
    rt::DisplayObjectPtr label_;
    std::shared_ptr<rt::Camera> camera_;
    bool finished_ = false;
};

} // namespace velmora::layers::vectorlayer
