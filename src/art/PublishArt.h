#pragma once

#include "runtime/display/Clip.h"

namespace art {

// The animated pieces of the publishing screens. Each appends its frames to a clip the caller
// made; the labels are left empty for their owners to fill.
class PublishArt {
public:
    static constexpr int kCaptionFrames = 12;
    static constexpr int kInviteFrames = 18;

    // A caption over a teal underline that draws itself from the middle out; label "c".
    static void addConnectCaptionFrames(rt::Clip& clip);
    // The content of the connect button: a label "c1" over a teal pill that brightens.
    static void addLoginContentFrames(rt::Clip& clip);
    // The invite button: frames 1 to 14 a white chip popping up with a people mark, frames 15 to
    // 18 the mark nodding; a label "c" beside it.
    static void addInviteFrames(rt::Clip& clip);
    // One frame of a see-through press area of 260 x 56 over the share-now pill.
    static void addShareNowFrames(rt::Clip& clip);
};

} // namespace art
