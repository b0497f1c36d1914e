#pragma once

#include "runtime/display/Clip.h"
#include "runtime/display/Sprite.h"

#include <QString>
#include <memory>

namespace art {

// The artwork shown over the whole workspace after a gallery save, and the mark in the corner of an
// exported picture. The notices' origin is their middle; the watermark's is its lower-right corner.
class StatusArt {
public:
    // Frames of a notice; the last one raises kComplete.
    static constexpr int kNoticeFrames = 33;
    // Raised, bubbling, by a notice after its last frame.
    static inline const QString kComplete = QStringLiteral("animation_complete");

    // A white disc with a teal tick that pops up, holds and fades.
    static std::shared_ptr<rt::Clip> successNotice();
    // A card telling that the picture was not saved, in Russian or English, that fades in, holds
    // and fades.
    static std::shared_ptr<rt::Clip> failureNotice(bool russian);
    // The small signature drawn up and to the left of its origin.
    static rt::SpritePtr watermark();
};

} // namespace art
