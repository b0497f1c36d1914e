#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/render/Raster.h"

#include <memory>

namespace art {

// The paper behind the canvas: the workspace's tile, the logo shown over it at start, the
// application's full-screen backdrop and the soft shadow that lifts the canvas off the paper.
class BackgroundArt {
public:
    static constexpr int kTileWidth = 100;
    static constexpr int kTileHeight = 64;
    // The backdrop's design size, before it is scaled to cover the screen.
    static constexpr double kBackdropWidth = 300;
    static constexpr double kBackdropHeight = 500;

    // An opaque tile of warm paper with a faint weave, seamless on every side.
    static std::shared_ptr<rt::Raster> patternTile();
    // The emblem with the name below it, centred on its origin.
    static rt::SpritePtr logo();
    // Paper with three soft dabs of the emblem's colours, from (0, 0) to the design size.
    static rt::SpritePtr backdrop();
    // Draws a soft shadow around the rectangle (0, 0, width, height) into g, replacing what it held.
    static void drawShadow(rt::Graphics& g, double width, double height);
};

} // namespace art
