#pragma once

#include "runtime/display/Sprite.h"

namespace art {

// The floating navigate button: an ink disc with the white four-way arrows, centred on its
// origin, large enough for a thumb to rest on while the other fingers move the canvas.
class NavigateArt {
public:
    static constexpr double kDiameter = 60;

    // Draws the button into sprite.
    static void draw(rt::Sprite& sprite);
};

} // namespace art
