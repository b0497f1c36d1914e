/*
 * Fills a new clip with the artwork's frames first, then binds the text key publish.connectbtn to
 * its label "c1".
 */
#include "app/utils/login_btn_content_54.h"

#include "art/PublishArt.h"

namespace velmora::utils {

std::shared_ptr<login_btn_content_54> login_btn_content_54::create() {
    std::shared_ptr<login_btn_content_54> clip(new login_btn_content_54());
    art::PublishArt::addLoginContentFrames(*clip);
    clip->bindCaption(QStringLiteral("c1"), QStringLiteral("publish.connectbtn"));
    return clip;
}

} // namespace velmora::utils
