/*
 * Fills a new notice clip with the resume frames and takes its completion frame from the artwork's
 * own constant.
 */
#include "app/utils/resume_animation_136.h"

#include "art/StatusArt.h"

namespace velmora::utils {

std::shared_ptr<resume_animation_136> resume_animation_136::create() {
    std::shared_ptr<resume_animation_136> clip(new resume_animation_136());
    art::StatusArt::addResumeFrames(*clip);
    clip->completeAt(art::StatusArt::kResumeFrames);
    return clip;
}

} // namespace velmora::utils
