#pragma once

#include "app/utils/CaptionClip.h"

namespace velmora::utils {

// The caption asking to connect the publishing account: its label "c" shows publish.connecttofb.
class connect_caption_52 : public CaptionClip {
public:
    static std::shared_ptr<connect_caption_52> create();

protected:
    connect_caption_52() = default;
};

} // namespace velmora::utils
