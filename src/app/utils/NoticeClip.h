#pragma once

#include "art/StatusArt.h"
#include "runtime/display/Clip.h"

#include <memory>

namespace velmora::utils {

// A notice clip that plays once: on reaching its closing frame it stops there and raises
// "animation_complete" with bubbling set, so that whoever shows it can hide it.
class NoticeClip : public rt::Clip {
public:
    static inline const QString& ANIMATION_COMPLETE = art::StatusArt::kComplete;

    // An empty clip; the caller adds the frames, then names the closing one.
    static std::shared_ptr<NoticeClip> create();

    // Makes frame the closing frame; call it once the frames are added.
    void completeAt(int frame);

protected:
    NoticeClip() = default;
};

using NoticeClipPtr = std::shared_ptr<NoticeClip>;

} // namespace velmora::utils
