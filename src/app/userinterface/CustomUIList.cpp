/*
 * Scrolls a container of items by a progress that runs from 0 at the top to 1 at the bottom.
 * Presses, moves and the wheel only set speed_, and setTargetScroll only target_; the frame
 * handler turns these into progress through step, and setScrollProgress places the container. wake
 * starts the frame handler and atRest decides when it ends, so whatever sets a motion going must
 * also call wake.
 */
#include "app/userinterface/CustomUIList.h"

#include "runtime/events/MouseEvent.h"

#include <cmath>

namespace velmora::userinterface {

CustomUIList::CustomUIList() : container_(rt::Sprite::create()) {
    addChild(container_);
    // In the capture phase, so that the owner listening on the list never hears a swallowed tap.
    subscriptions_.on(*this, ITEM_CLICK, this, &CustomUIList::onItemClick, {.capture = true});
    subscriptions_.on(*this, utils::PointerDrag::pressType(), this, &CustomUIList::onPress);
    subscriptions_.on(*this, rt::MouseEvent::MOUSE_WHEEL, this, &CustomUIList::onWheel);
    subscriptions_.on(*this, rt::Event::RENDER, [this](rt::Event&) { renderHandler(); });
}

CustomUIList::~CustomUIList() = default;

void CustomUIList::setScrollProgress(double progress) {
    if (progress == progress_)
        return;
    progress_ = progress;
    refreshProgress();
    // A progress outside 0 to 1 is accepted, and the frames started here let bounce bring it back.
    if (!atRest())
        wake();
}

void CustomUIList::setTargetScroll(double target) {
    target_ = target;
    wake();
}

double CustomUIList::containerHeight() const {
    return container_->height();
}

double CustomUIList::windowHeight() const {
    const double area = stage_size_.height > 0 ? stage_size_.height : kFallbackHeight;
    return area - kMargin - offset_;
}

void CustomUIList::updateSize(const rt::Rect& area) {
    stage_size_ = area;
    refreshProgress();
}

void CustomUIList::destroy() {
    drag_.cancel();
    frame_.reset();
    subscriptions_.clear();
}

void CustomUIList::refreshProgress() {
    const double h = windowHeight();
    const double c = containerHeight();
    // With a window of 400 and content of 1000, progress 0.5 lifts the container 300 above kTop.
    // Content that fits is centred instead: 301 high, it stands 49 below kTop.
    container_->setY(c > h ? kTop - progress_ * (c - h) : kTop + std::floor((h - c) / 2));
}

// ---- gesture

void CustomUIList::onPress(rt::Event& event) {
    const auto press = utils::PointerDrag::pressOf(event);
    if (!press)
        return;
    drag_.cancel();
    if (!drag_.begin(*this, *press, {[this](rt::Point at) { onMove(at); }, [this] { last_y_.reset(); }}))
        return;
    last_y_ = globalToLocal(press->stage).y;
    speed_ = 0;
    // Cleared at the next press and not at the release, because the click that follows a drag
    // still has to find it set in onItemClick.
    scrolling_ = false;
    // A value outside 0 to 1 means no target, so a press also stops a scroll on its way to one.
    target_ = -1;
}

void CustomUIList::onMove(rt::Point stage) {
    if (!last_y_)
        return;
    const double y = globalToLocal(stage).y;
    const double dy = y - *last_y_;
    // last_y_ stays where it was until the threshold is passed, so several small moves add up to a
    // scroll.
    if (!scrolling_ && std::abs(dy) <= kStartDistance)
        return;
    scrolling_ = true;
    speed_ = dy;
    last_y_ = y;
    wake();
}

void CustomUIList::onWheel(rt::Event& event) {
    if (const auto* wheel = event.as<rt::MouseEvent>())
        speed_ = kWheelFactor * wheel->delta;
    wake();
}

void CustomUIList::onItemClick(rt::Event& event) {
    // A click the list sends itself passes; only those coming from its items are swallowed after a
    // scroll.
    if (scrolling_ && event.target() != this)
        event.stopImmediatePropagation();
}

// ---- per frame

// A list at rest does nothing in a frame, so it listens only while it may move: an idle screen
// with a list on it then runs no frames.
void CustomUIList::wake() {
    if (!frame_.active())
        frame_ = listen(rt::Event::ENTER_FRAME, [this](rt::Event& event) { onFrame(event); });
}

bool CustomUIList::atRest() const {
    const bool targeted = target_ >= 0 && target_ <= 1;
    // Speed counts only when the content overflows. On a shorter list glide returns without
    // slowing it, and the frames would never end.
    const bool gliding = speed_ != 0 && containerHeight() > windowHeight();
    return !targeted && !gliding && progress_ >= 0 && progress_ <= 1;
}

void CustomUIList::onFrame(rt::Event&) {
    step();
    if (atRest())
        frame_.reset();
}

void CustomUIList::step() {
    // Hidden or off the stage, the list keeps its target and speed and goes on when it is shown
    // again.
    if (!stage() || !visible() || containerHeight() <= 0)
        return;
    if (target_ >= 0 && target_ <= 1) {
        // Each frame covers half the remaining way, from 0 to 1 by 0.5, 0.75, 0.875, until the
        // rest is small enough to jump.
        const double next = progress_ + (target_ - progress_) / 2;
        const bool arrived = std::abs(target_ - next) < kRest;
        setScrollProgress(arrived ? target_ : next);
        if (arrived)
            target_ = -1;
    } else {
        glide();
    }
    bounce();
}

void CustomUIList::glide() {
    const double travel = containerHeight() - windowHeight();
    if (travel <= 0)
        return;
    // Dividing by the travel makes the container move by exactly the speed: 30 over a travel of
    // 600 is 0.05 of progress. Moving the finger down lowers the progress.
    setScrollProgress(progress_ - speed_ / travel);
    speed_ *= kFriction;
    // Friction alone only shrinks the speed, so it is cut to zero here to let the list come to
    // rest.
    if (std::abs(speed_) < kRest)
        speed_ = 0;
}

void CustomUIList::bounce() {
    // The nearest end of the range: 1.2 is drawn back to 1 and -0.1 to 0. This also runs while a
    // finger drags, so the list resists being pulled past its end.
    const double end = progress_ < 0 ? 0 : progress_ > 1 ? 1 : progress_;
    if (end == progress_)
        return;
    const double next = progress_ + (end - progress_) * kBounce;
    setScrollProgress(std::abs(end - next) < kRest ? end : next);
}

} // namespace velmora::userinterface
