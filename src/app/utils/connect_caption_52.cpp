/*
 * Puts the artwork's frames into a new clip first, then binds the text key publish.connecttofb to
 * the label "c".
 */
#include "app/utils/connect_caption_52.h"

#include "art/PublishArt.h"

namespace velmora::utils {

std::shared_ptr<connect_caption_52> connect_caption_52::create() {
    std::shared_ptr<connect_caption_52> clip(new connect_caption_52());
    art::PublishArt::addConnectCaptionFrames(*clip);
    clip->bindCaption(QStringLiteral("c"), QStringLiteral("publish.connecttofb"));
    return clip;
}

} // namespace velmora::utils
