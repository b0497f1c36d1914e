#pragma once

#include "art/Icons.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/Raster.h"

#include <memory>

namespace art {

// The artwork of the bottom toolbar: a paper band along the bottom edge with a soft shadow above
// it, white round chips with ink symbols for the tools and the two band buttons, a coral marker
// under the active tool, and the frame of the playback strip.
class ToolbarArt {
public:
    // The band's height and where its top stands above the toolbar's origin.
    static constexpr double kBandHeight = 91;
    static constexpr double kBandTop = -7;
    // The diameter of a tool chip and of a band button.
    static constexpr double kToolChip = 50;
    static constexpr double kBandButton = 44;
    // The middle of the band's buttons and playback strip, from the toolbar's origin.
    static constexpr double kBandMiddle = 45.5;
    // The playback strip's frame and where the strip stands inside it.
    static constexpr double kFrameWidth = 343;
    static constexpr double kFrameHeight = 41;
    static constexpr double kFrameInset = 17;

    // One tile of the band, repeated side by side along the toolbar's width.
    static std::shared_ptr<rt::Raster> bandTile();
    // A tool button: a chip `diameter` across centred on the origin, which takes the touches.
    static rt::SpritePtr toolButton(Icons::Kind symbol, double diameter = kToolChip);
    // The active tool's marker, centred on the origin.
    static rt::ShapePtr marker();
    // A band button centred dx units right of its origin (negative dx: left of it).
    static rt::SpritePtr bandButton(Icons::Kind symbol, double dx);
    // The playback strip's frame, from its origin to the right and down.
    static rt::SpritePtr playbackFrame();
};

} // namespace art
