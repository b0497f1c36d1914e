#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/render/Raster.h"

namespace art {

// The colour palette: a hue wheel and a shade square side by side on a white card, each picker a
// 78 x 78 holder "h" with a marker "s". Colours are sampled from these pictures, so they are made
// to hold the palette's rules exactly:
//  - the wheel carries, at the angle a clockwise from the top around (39, 39), the hue (39 - a)
//    degrees in whole degrees, fully saturated, around a black core of radius 23 (the way to black
//    and the greys, and where the wheel's point starts); the corners outside the wheel carry the
//    hue of their angle too, under the card's white;
//  - the square is a piece "h" of flat white that the palette tints with the base colour, under a
//    shade whose diagonal runs from white (top left) through no shade at all at (39, 39) to black
//    (bottom right); below the diagonal it greys the colour towards the bottom-left corner.
// Both pictures are drawn kDetail times finer than their units, so they stay crisp when the
// palette is enlarged; a point p of a holder reads the picture's pixel at floor(p * kDetail).
class PaletteArt {
public:
    static constexpr double kHolder = 78;
    static constexpr int kDetail = 4;
    // The card's size; the palette's origin is its bottom-right corner.
    static constexpr double kCardWidth = 186;
    static constexpr double kCardHeight = 98;

    // The hue wheel picker, "palette_picker", its holder's top-left corner at its origin.
    static rt::SpritePtr wheelPicker();
    // The shade square picker, "color_picker", likewise.
    static rt::SpritePtr squarePicker();
    // Adds the card under the pickers and places them on it.
    static void addCard(rt::Sprite& palette, const rt::SpritePtr& wheel, const rt::SpritePtr& square);

    // The pictures themselves, kHolder * kDetail pixels square.
    static std::shared_ptr<rt::Raster> hueWheel();
    static std::shared_ptr<rt::Raster> shade();
};

} // namespace art
