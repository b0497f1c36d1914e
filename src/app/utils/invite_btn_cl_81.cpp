/*
 * Builds a button clip that steers its own playback: a script on frame kLoopEnd makes a random
 * draw and jumps back accordingly.
 */
#include "app/utils/invite_btn_cl_81.h"

#include "app/utils/Translator.h"
#include "art/PublishArt.h"
#include "runtime/display/NodePath.h"

#include <QRandomGenerator>

namespace velmora::utils {

std::shared_ptr<invite_btn_cl_81> invite_btn_cl_81::create() {
    std::shared_ptr<invite_btn_cl_81> clip(new invite_btn_cl_81());
    art::PublishArt::addInviteFrames(*clip);
    if (const auto label = rt::NodePath::findDescendant(*clip, QStringLiteral("c")))
        Translator::instance().subscribe(label, QStringLiteral("shareapplication.invite"));
    // The script holds a raw pointer because a shared_ptr stored inside the clip would keep the
    // clip alive forever.
    clip->addFrameScript(kLoopEnd, [raw = clip.get()](rt::Clip&) { raw->onLoopEnd(); });
    return clip;
}

invite_btn_cl_81::invite_btn_cl_81() : random_([] { return QRandomGenerator::global()->generateDouble(); }) {}

void invite_btn_cl_81::onLoopEnd() {
    // The comparison is strict: a draw of 0.1 goes to frame 2, a draw of exactly 0.105 to frame
    // 15.
    gotoAndPlay(random_() < kReplayChance ? kReplayFrom : kLoopFrom);
}

} // namespace velmora::utils
