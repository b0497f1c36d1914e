#pragma once

#include "runtime/display/Sprite.h"

namespace art {

// The vertical sliders of the size and intensity controls, centred on x = 0 with the track running
// from y = 0 down to its length: a quiet rounded groove inside a 44-unit-wide touch plate ("bg"),
// an ink level fill from the thumb down ("slider_bg_cl", cut to the groove's shape), and a round
// white thumb. The level bubble shows the value being set beside the thumb while a finger drags.
class SliderArt {
public:
    static constexpr double kPlateWidth = 44;

    // The card behind a slider and its sign, from the track's top to below the sign.
    static rt::DisplayObjectPtr card(double length);
    // Adds the groove, "bg", the groove's mask and "slider_bg_cl" to bar, bottom first.
    static void addTrack(rt::Sprite& bar, double length);
    // The thumb's art, centred on its origin.
    static rt::DisplayObjectPtr thumb();
    // The level bubble, "level_cl", standing right of its origin; its "level_dot" is a dot of
    // radius 1 the caller scales and fades.
    static rt::SpritePtr levelBubble();
    // The sign under a slider: growing dots for the size, a fading dot for the intensity.
    enum class Sign { Size, Intensity };
    static rt::DisplayObjectPtr sign(Sign sign);
};

} // namespace art
