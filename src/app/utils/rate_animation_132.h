#pragma once

#include "app/utils/NoticeClip.h"

namespace velmora::utils {

// The thank-you notice after a rating; it raises "animation_complete" on reaching frame 31.
class rate_animation_132 : public NoticeClip {
public:
    static std::shared_ptr<rate_animation_132> create();

protected:
    rate_animation_132() = default;
};

} // namespace velmora::utils
