#pragma once

#include "app/utils/NoticeClip.h"

namespace velmora::utils {

// The notice while a painting resumes; it raises "animation_complete" on reaching frame 57.
class resume_animation_136 : public NoticeClip {
public:
    static std::shared_ptr<resume_animation_136> create();

protected:
    resume_animation_136() = default;
};

} // namespace velmora::utils
