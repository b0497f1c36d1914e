#include "app/utils/NoticeClip.h"

#include "runtime/events/Event.h"

namespace velmora::utils {

std::shared_ptr<NoticeClip> NoticeClip::create() {
    return std::shared_ptr<NoticeClip>(new NoticeClip());
}

void NoticeClip::completeAt(int frame) {
    addFrameScript(frame, [](rt::Clip& clip) {
        clip.stop();
        rt::Event complete(ANIMATION_COMPLETE, true);
        clip.dispatchEvent(complete);
    });
}

} // namespace velmora::utils
