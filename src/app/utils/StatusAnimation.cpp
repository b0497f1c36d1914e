/*
 * Swaps one clip at a time into a shared sprite and sees it off again. Showing a state replaces
 * the clip and, for the two save notices, schedules fadeOut(), which sends the clip to its closing
 * part. A completion event heard by the piece then leads to hideAnimation(), which empties the
 * piece and announces it.
 */
#include "app/utils/StatusAnimation.h"

#include "app/utils/Translator.h"
#include "app/utils/rate_animation_132.h"
#include "app/utils/resume_animation_136.h"
#include "art/StatusArt.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/time/Clock.h"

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
    complete_ = listen(art::StatusArt::kComplete, [this](rt::Event& event) {
        event.stopPropagation();
        hideAnimation();
    });
    // Only the failure card takes taps: they let it go before its time.
    tap_ = listen(rt::MouseEvent::CLICK, [this](rt::Event&) { fadeOut(); });
}

void StatusAnimation::showSaved(const QString& folder) {
    // Stored before the call, because showAnimation() builds the clip from it through face().
    folder_ = folder;
    showAnimation(OK);
}

void StatusAnimation::showFailure(art::StatusArt::Failure why) {
    failure_ = why;
    showAnimation(FAILED);
}

void StatusAnimation::fadeOut() {
    hold_.cancel();
    if (face_)
        face_->gotoAndPlay(art::StatusArt::kOut);
}

void StatusAnimation::showAnimation(int animation) {
    if (animation == active_animation_)
        return;
    if (rt::Stage* s = stage()) {
        // Joining the stage changes the parent, and place() picks its coordinates by parent, so it
        // has to run after this.
        s->addChild(sharedPtr());
        place();
    }
    if (face_)
        removeChild(face_);
    face_.reset();
    face_ = face(animation);
    if (face_)
        addChild(face_);
    const std::int64_t hold = animation == OK ? kSavedHoldMs : kFailedHoldMs;
    const bool held = animation == OK || animation == FAILED;
    // RATE and RESUME get an empty call: no timer fades them, and they leave when their clip
    // completes.
    hold_ = held ? rt::Clock::schedule(rt::Clock::now() + hold, [this] { fadeOut(); }) : rt::ScheduledCall();
    setMouseEnabled(animation == FAILED);
    setVisible(animation != IDLE);
    active_animation_ = animation;
}

std::shared_ptr<rt::Clip> StatusAnimation::face(int animation) const {
    switch (animation) {
    case OK:
        return art::StatusArt::successNotice(folder_);
    case FAILED:
        return art::StatusArt::failureNotice(Translator::instance().russianTexts(), failure_);
    case RATE:
        return rate_animation_132::create();
    case RESUME:
        return resume_animation_136::create();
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
    // Passing through IDLE removes the clip and hides the piece; -1 then lets any state be shown
    // next, IDLE included. The event goes last, so a listener finds the piece already cleared and
    // can show another notice.
    showAnimation(IDLE);
    active_animation_ = -1;
    dispatchEvent(rt::Event(HIDDEN));
}

} // namespace velmora::utils
