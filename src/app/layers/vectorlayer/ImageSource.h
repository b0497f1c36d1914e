#pragma once

#include "runtime/core/Rect.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/Raster.h"
#include "runtime/events/Subscriptions.h"

namespace velmora::layers::vectorlayer {

class ImageSprite;

// Where an image object's picture comes from, shown in the object's frame until it hands the
// object the picture's bytes (ImageSprite::setSource), which ends it.
class ImageSource : public rt::Sprite {
public:
    // owner holds the source in its frame and outlives it.
    explicit ImageSource(ImageSprite& owner) : owner_(owner) {}

    // The frame the source fills, at (0, 0) in the object.
    virtual void setSize(const rt::Rect& rect) { size_ = rect; }
    // Stops the source and takes it out of the frame.
    virtual void destroy();

    const rt::Rect& size() const { return size_; }

protected:
    ImageSprite& owner() const { return owner_; }
    rt::Subscriptions& subscriptions() { return subscriptions_; }
    // Gives the owner the picture: PNG where a pixel is fully transparent, else JPEG at quality 90.
    void deliver(const rt::Raster& picture);

private:
    ImageSprite& owner_;
    rt::Rect size_;
    rt::Subscriptions subscriptions_;
};

} // namespace velmora::layers::vectorlayer
