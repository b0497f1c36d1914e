#pragma once

#include "runtime/display/Sprite.h"

#include <memory>

namespace rt {
class Raster;
}

namespace art {

// The library screen's pieces: the paper it lies on, its bars and the cards of its grid.
class LibraryArt {
public:
    static constexpr double kBarHeight = 64;
    static constexpr double kGap = 14;
    static constexpr double kCaptionHeight = 30;
    static constexpr double kCardInset = 8;

    // The screen's paper, width x height.
    static rt::SpritePtr paper(double width, double height);
    // A white bar of the width and kBarHeight, with a hairline on its edge towards the grid.
    static rt::SpritePtr bar(double width, bool edgeBelow);
    // A card of the width whose picture "thumb" shows thumbnail whole (white when null), the text
    // field "c" beneath it and the teal ring "ring", hidden, around it. Pressable.
    static rt::SpritePtr card(const std::shared_ptr<rt::Raster>& thumbnail, double width,
                              double pictureHeight);
};

} // namespace art
