#pragma once

#include "runtime/display/Clip.h"

namespace art {

// The tick box's 25 frames, a 44 x 44 touch area with its top-left corner at the clip's origin:
// frames 1 to 10 light up the box's halo (frame 1 plain, frame 10 highlighted), frames 10 to 15
// fill the box and draw the tick as the halo fades (frame 15 ticked), frames 15 to 25 light the
// halo around the ticked box again (frame 25 ticked and highlighted).
class CheckBoxArt {
public:
    static constexpr double kSize = 44;
    static constexpr int kFrames = 25;

    // Appends the frames to clip and gives it a transparent plate over the whole touch area.
    static void addFrames(rt::Clip& clip);
};

} // namespace art
