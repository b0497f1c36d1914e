#include "app/utils/StatusAnimation.h"

#include "app/utils/NoticeClip.h"
#include "app/utils/Translator.h"
#include "app/utils/ok_animation_134.h"
#include "app/utils/rate_animation_132.h"
#include "app/utils/resume_animation_136.h"
#include "art/StatusArt.h"
#include "runtime/display/Stage.h"

namespace velmora::utils {

std::shared_ptr<StatusAnimation> StatusAnimation::instance() {
    std::shared_ptr<StatusAnimation> piece = instance_.lock();
    if (!piece) {
        piece.reset(new StatusAnimation());
        instance_ = piece;
    }
    return piece;
}

StatusAnimation::StatusAnimation() {
    setMouseEnabled(false);
    setMouseChildren(false);
    setVisible(false);
    complete_ = listen(NoticeClip::ANIMATION_COMPLETE, [this](rt::Event& event) {
        event.stopPropagation();
        hideAnimation();
    });
}

void StatusAnimation::showAnimation(int animation) {
    if (animation == active_animation_)
        return;
    if (rt::Stage* s = stage()) {
        s->addChild(sharedPtr());
        place();
    }
    if (face_)
        removeChild(face_);
    face_.reset();
    face_ = face(animation);
    if (face_)
        addChild(face_);
    setVisible(animation != IDLE);
    active_animation_ = animation;
}

rt::DisplayObjectPtr StatusAnimation::face(int animation) {
    switch (animation) {
    case OK:
        return ok_animation_134::create();
    case RATE:
        return rate_animation_132::create();
    case RESUME:
        return resume_animation_136::create();
    case FAILED: {
        auto notice = NoticeClip::create();
        art::StatusArt::addFailureFrames(*notice, Translator::instance().getLanguage() == QStringLiteral("ru"));
        notice->completeAt(art::StatusArt::kSuccessFrames);
        return notice;
    }
    default:
        return nullptr;
    }
}

void StatusAnimation::centre(rt::Point centre, double scale) {
    centre_ = centre;
    scale_ = scale;
    place();
}

void StatusAnimation::place() {
    const rt::DisplayObjectContainer* holder = parent();
    if (!holder)
        return;
    const bool onStage = holder == stage();
    const rt::Point at = onStage ? centre_ : holder->globalToLocal(centre_);
    setX(at.x);
    setY(at.y);
    setScaleX(onStage ? scale_ : 1);
    setScaleY(onStage ? scale_ : 1);
}

void StatusAnimation::hideAnimation() {
    showAnimation(IDLE);
    active_animation_ = -1;
}

} // namespace velmora::utils
