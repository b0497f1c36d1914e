/*
 * Puts the artwork's frames into a new clip and turns on button mode, which gives it the hand
 * pointer.
 */
#include "app/utils/share_now_transparent_btn_169.h"

#include "art/PublishArt.h"

namespace velmora::utils {

std::shared_ptr<share_now_transparent_btn_169> share_now_transparent_btn_169::create() {
    std::shared_ptr<share_now_transparent_btn_169> clip(new share_now_transparent_btn_169());
    art::PublishArt::addShareNowFrames(*clip);
    clip->setButtonMode(true);
    return clip;
}

} // namespace velmora::utils
