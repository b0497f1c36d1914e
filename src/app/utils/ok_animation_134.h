#pragma once

#include "app/utils/NoticeClip.h"

namespace velmora::utils {

// The success notice after a save; it raises "animation_complete" on reaching frame 33.
class ok_animation_134 : public NoticeClip {
public:
    static std::shared_ptr<ok_animation_134> create();

protected:
    ok_animation_134() = default;
};

} // namespace velmora::utils
