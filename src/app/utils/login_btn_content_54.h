#pragma once

#include "app/utils/CaptionClip.h"

namespace velmora::utils {

// The content of the connect button: its label "c1" shows publish.connectbtn.
class login_btn_content_54 : public CaptionClip {
public:
    static std::shared_ptr<login_btn_content_54> create();

protected:
    login_btn_content_54() = default;
};

} // namespace velmora::utils
