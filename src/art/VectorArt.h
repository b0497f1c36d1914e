#pragma once

#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"

namespace art {

// The pieces of placed pictures and of their selection frame. Each is drawn in its own units and
// sized by its user; handles are centred on their origin with a touch area of kTouch units.
class VectorArt {
public:
    static constexpr double kTouch = 44;
    static constexpr double kLabelWidth = 220;

    // "bg_cl": the empty frame's placeholder, a pale 100 x 100 card to be stretched over the frame.
    static rt::SpritePtr placeholder();
    // The file source: "bg_cl" (its card, 100 x 100, stretched) and "click_cl" (a picture symbol
    // with its label "c" below, centred on the origin).
    static rt::SpritePtr fileSource();
    // The camera source: "video_cl" (the live picture), "photo_cl" (the shutter chip, centred on its
    // origin) and "c", the label that says when there is no camera.
    static rt::SpritePtr webcamSource();
    // A corner handle: a white square with an ink edge.
    static rt::SpritePtr cornerHandle();
    // A rotation handle: a teal disc with a turning arrow. Its touch area lies away from the frame
    // by (awayX, awayY), so that the corner handle beside it keeps its own.
    static rt::SpritePtr rotationHandle(double awayX, double awayY);
    // The delete chip: a coral disc with a cross, its left edge on the origin.
    static rt::SpritePtr deleteButton();
};

} // namespace art
