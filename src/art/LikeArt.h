#pragma once

#include "runtime/display/Sprite.h"

namespace art {

// The rate prompt over the whole screen: a veil named "bg_cl" (100 x 100 about the origin, to be
// stretched), and a white card in the middle with a question and three answers, the buttons
// "yes_btn", "later_btn" and "never_btn". The card is a clip named "faces": frame 1 English, frame 2
// English too, frame 3 Russian.
class LikeArt {
public:
    static constexpr double kVeilSide = 100;
    static rt::SpritePtr create();
};

} // namespace art
