#pragma once

#include "app/utils/PointerDrag.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"
#include "runtime/render/Raster.h"

namespace velmora::optionspackage::elements::assets::paletteassets {

// What the two colour pickers share. A picker's art holds a 78 x 78 holder "h", whose picture the
// colours are sampled from, and a marker "s" standing at the holder's place plus the current point.
//
// A selection:
//  1. A press anywhere on the picker starts it and counts as its first move.
//  2. Each move puts the point under the pointer, each coordinate kept within the holder (0 to 78),
//     and calls pointMoved().
//  3. The release, wherever it happens, calls released().
class AbstractPicker : public rt::Sprite {
public:
    static constexpr double kHolderSize = 78;

    // The colour of the holder's picture at point (in holder units), 0xRRGGBB, opacity ignored.
    unsigned sampleAt(rt::Point point);
    // Puts the marker at the holder's place plus point.
    void placeMarker(rt::Point point);

protected:
    AbstractPicker() = default;
    // Adopts the picker's art and starts listening for presses.
    void build(rt::SpritePtr art);
    // The holder's picture changed: the next sample renders it again.
    void pictureChanged() { picture_.reset(); }
    const rt::DisplayObject* holder() const { return holder_.get(); }

    virtual void pointMoved(rt::Point point) = 0;
    virtual void released() = 0;

private:
    void onPress(rt::Event& event);
    void follow(rt::Point stage);

    rt::DisplayObjectPtr holder_;
    rt::DisplayObjectPtr marker_;
    std::shared_ptr<rt::Raster> picture_;
    utils::PointerDrag drag_;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions subscriptions_;
};

} // namespace velmora::optionspackage::elements::assets::paletteassets
