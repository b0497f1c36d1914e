#pragma once

#include "runtime/display/Clip.h"
#include "runtime/display/Sprite.h"

#include <QString>
#include <memory>

namespace art {

// The artwork shown over the whole workspace after a gallery save, and the mark in the corner of an
// exported picture. The notices' origin is their middle; the watermark's is its lower-right corner.
// A notice pops up, stops once it has, and fades from its "out" frame when told to.
class StatusArt {
public:
    // Why a picture was not saved.
    enum class Failure { NoSpace, FolderLocked };

    static constexpr int kPopFrames = 5;
    static constexpr int kFadeFrames = 6;
    // Frames of a notice; the last one raises kComplete.
    static constexpr int kNoticeFrames = kPopFrames + 1 + kFadeFrames;
    static inline const QString kOut = QStringLiteral("out");
    // Raised, bubbling, by a notice after its last frame.
    static inline const QString kComplete = QStringLiteral("animation_complete");
    // Makes frame the closing frame of clip: it stops there and raises kComplete.
    static void completeAt(rt::Clip& clip, int frame);
    // The failure card's size.
    static constexpr double kCardWidth = 320;
    static constexpr double kCardHeight = 96;

    // Frames of the clips that play once and raise their event on the last: they pop up, hold and
    // fade out over their last six frames.
    static constexpr int kSuccessFrames = 33;
    static constexpr int kRateFrames = 31;
    static constexpr int kResumeFrames = 57;

    // Appends to clip: a white disc with a teal tick (kSuccessFrames).
    static void addSuccessFrames(rt::Clip& clip);
    // A white disc with a yellow star turning a little (kRateFrames).
    static void addRateFrames(rt::Clip& clip);
    // A white disc with a play mark inside a teal ring filling up (kResumeFrames).
    static void addResumeFrames(rt::Clip& clip);

    // A white disc with a teal tick and, under it, the folder the picture went to.
    static std::shared_ptr<rt::Clip> successNotice(const QString& folder);
    // A card telling, in Russian or English, that the picture was not saved and why.
    static std::shared_ptr<rt::Clip> failureNotice(bool russian, Failure why);
    // The small signature drawn up and to the left of its origin.
    static rt::SpritePtr watermark();
};

} // namespace art
