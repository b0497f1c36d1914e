#pragma once

#include "runtime/display/Clip.h"
#include "runtime/display/Sprite.h"

#include <QString>
#include <memory>

namespace art {

// The artwork shown over the whole workspace after a gallery save or while a painting resumes, and the mark in the corner of an
// exported picture. The notices' origin is their middle; the watermark's is its lower-right corner.
class StatusArt {
public:
    // Frames of the notices, which pop up, hold and fade out over their last six frames.
    static constexpr int kSuccessFrames = 33;
    static constexpr int kRateFrames = 31;
    static constexpr int kResumeFrames = 57;

    // Appends to clip: a white disc with a teal tick (kSuccessFrames).
    static void addSuccessFrames(rt::Clip& clip);
    // A card telling that the picture was not saved, in Russian or English (kSuccessFrames).
    static void addFailureFrames(rt::Clip& clip, bool russian);
    // A white disc with a yellow star turning a little (kRateFrames).
    static void addRateFrames(rt::Clip& clip);
    // A white disc with a play mark inside a teal ring filling up (kResumeFrames).
    static void addResumeFrames(rt::Clip& clip);
    // The small signature drawn up and to the left of its origin.
    static rt::SpritePtr watermark();
};

} // namespace art
