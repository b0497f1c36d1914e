#pragma once

#include "runtime/display/Clip.h"

#include <memory>

namespace velmora::utils {

// The see-through press area over the share-now pill; it shows the hand pointer.
class share_now_transparent_btn_169 : public rt::Clip {
public:
    static std::shared_ptr<share_now_transparent_btn_169> create();

protected:
    share_now_transparent_btn_169() = default;
};

} // namespace velmora::utils
