/*
 * Fills a new notice clip with the success frames and takes its completion frame from the
 * artwork's own constant.
 */
#include "app/utils/ok_animation_134.h"

#include "art/StatusArt.h"

namespace velmora::utils {

std::shared_ptr<ok_animation_134> ok_animation_134::create() {
    std::shared_ptr<ok_animation_134> clip(new ok_animation_134());
    art::StatusArt::addSuccessFrames(*clip);
    clip->completeAt(art::StatusArt::kSuccessFrames);
    return clip;
}

} // namespace velmora::utils
