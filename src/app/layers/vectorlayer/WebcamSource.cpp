/*
 * Shows the camera's picture in the frame and takes a single photo from it. Each ENTER_FRAME
 * copies the newest picture, scaled to the current size, into the video bitmap; a click copies
 * that bitmap, lets the camera go and delivers the copy to the owner. The camera pointer and the
 * finished flag together decide whether any of this still runs.
 */
#include "app/layers/vectorlayer/WebcamSource.h"

#include "app/layers/vectorlayer/ImageSprite.h"
#include "art/VectorArt.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/render/Raster.h"
#include "runtime/text/TextField.h"

#include <cmath>

namespace velmora::layers::vectorlayer {

namespace {

// Half a line of the label, so that it stands in the middle of the frame.
constexpr double kLabelLift = 10;

} // namespace

WebcamSource::WebcamSource(ImageSprite& owner) : ImageSource(owner), camera_(rt::Provider<rt::Camera>::make()) {
    auto art = addChild(art::VectorArt::webcamSource());
    bg_ = art->getChildByName(QStringLiteral("bg_cl"));
    video_ = std::dynamic_pointer_cast<rt::Bitmap>(art->getChildByName(QStringLiteral("video_cl")));
    shutter_ = art->getChildByName(QStringLiteral("photo_cl"));
    label_ = art->getChildByName(QStringLiteral("c"));
    if (const auto text = std::dynamic_pointer_cast<rt::TextField>(label_))
        text->setText(owner.translate(QStringLiteral("imagetool.webcam.none")));
    // The label and the shutter exclude each other: the label shows only without a camera, the
    // shutter only with one.
    label_->setVisible(!camera_);
    shutter_->setVisible(camera_ != nullptr);
    subscriptions().on(*this, rt::MouseEvent::CLICK, [this](rt::Event&) { takePhoto(); });
    subscriptions().on(*this, rt::Event::ENTER_FRAME, [this](rt::Event&) { showFrame(); });
}

void WebcamSource::setSize(const rt::Rect& rect) {
    ImageSource::setSize(rect);
    bg_->setWidth(rect.width);
    bg_->setHeight(rect.height);
    label_->setX(std::floor(rect.width / 2 - art::VectorArt::kLabelWidth / 2));
    label_->setY(std::floor(rect.height / 2 - kLabelLift));
    // The shutter's origin goes to the middle, while the label is moved back by half its size: in
    // a frame 480 high the shutter's y is 240 and the label's 230.
    shutter_->setX(std::floor(rect.width / 2));
    shutter_->setY(std::floor(rect.height / 2));
    // The parts are placed even without a camera or after the photo, but the mode is set only
    // while there is a live camera to take it.
    if (!camera_ || finished_)
        return;
    camera_->setMode(int(rect.width), int(rect.height), kFramesPerSecond);
}

// The newest camera picture, stretched over the frame.
void WebcamSource::showFrame() {
    if (!camera_ || finished_ || size().width <= 0 || size().height <= 0)
        return;
    const QImage frame = camera_->currentFrame();
    // With no new picture the bitmap keeps the last one.
    if (frame.isNull())
        return;
    video_->setBitmapData(rt::Raster::fromImage(
        frame.scaled(int(size().width), int(size().height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void WebcamSource::takePhoto() {
    if (!camera_ || finished_)
        return;
    // Set first, so that later clicks and frames return early; the shot cannot be repeated.
    finished_ = true;
    shutter_->setVisible(false);
    camera_.reset();
    // The photo is the picture last shown, not a fresh reading, so it has the frame's size and the
    // same stretching.
    const auto& shown = video_->bitmapData();
    if (!shown)
        return;
    rt::Raster photo(shown->width(), shown->height(), true, 0);
    photo.draw(*shown);
    video_->removeFromParent();
    deliver(photo);
}

void WebcamSource::destroy() {
    camera_.reset();
    ImageSource::destroy();
}

} // namespace velmora::layers::vectorlayer
