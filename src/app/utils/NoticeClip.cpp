/*
 * Creates the clip empty and leaves the setup of its closing frame to StatusArt.
 */
#include "app/utils/NoticeClip.h"

#include "art/StatusArt.h"

namespace velmora::utils {

std::shared_ptr<NoticeClip> NoticeClip::create() {
    return std::shared_ptr<NoticeClip>(new NoticeClip());
}

void NoticeClip::completeAt(int frame) {
    art::StatusArt::completeAt(*this, frame);
}

} // namespace velmora::utils
