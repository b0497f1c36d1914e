/*
 * Fills a new notice clip with the rating frames and takes its completion frame from the artwork's
 * own constant.
 */
#include "app/utils/rate_animation_132.h"

#include "art/StatusArt.h"

namespace velmora::utils {

std::shared_ptr<rate_animation_132> rate_animation_132::create() {
    std::shared_ptr<rate_animation_132> clip(new rate_animation_132());
    art::StatusArt::addRateFrames(*clip);
    clip->completeAt(art::StatusArt::kRateFrames);
    return clip;
}

} // namespace velmora::utils
