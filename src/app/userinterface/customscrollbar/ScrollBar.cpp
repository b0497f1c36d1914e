/*
 * Maps a scroll value between 0 and 1 to a thumb position along the track, and back. setScroll
 * goes from value to position without sending events; a drag goes from pointer to position to
 * value in dragTo and reports the result. Both end in placeThumb and share scroll_, and
 * isDragging_ decides which of them may write it. The pieces are found by name in init, which has
 * to succeed before anything else is called.
 */
#include "app/userinterface/customscrollbar/ScrollBar.h"

#include "app/events/AdvancedEvent.h"
#include "app/userinterface/customscrollbar/ScrollEvent.h"

#include <algorithm>
#include <cmath>

namespace velmora::userinterface::customscrollbar {

std::shared_ptr<ScrollBar> ScrollBar::create(std::vector<rt::DisplayObjectPtr> pieces) {
    std::shared_ptr<ScrollBar> bar(new ScrollBar());
    for (auto& piece : pieces)
        bar->addChild(std::move(piece));
    return bar->init() ? bar : nullptr;
}

bool ScrollBar::init() {
    track_ = getChildByName(TRACK);
    thumb_ = std::dynamic_pointer_cast<Bar>(getChildByName(THUMB));
    if (!track_ || !thumb_)
        return false;
    fill_ = getChildByName(FILL);
    if (auto fill = std::dynamic_pointer_cast<rt::InteractiveObject>(fill_))
        fill->setMouseEnabled(false);
    buttonUp_ = getChildByName(BUTTON_UP);
    buttonDown_ = getChildByName(BUTTON_DOWN);
    for (const auto& button : {buttonUp_, buttonDown_})
        if (auto sprite = std::dynamic_pointer_cast<rt::Sprite>(button))
            sprite->setButtonMode(true);
    subscriptions_.on(*this, utils::PointerDrag::pressType(), this, &ScrollBar::onPress);
    // The track's own height is the starting length, so a track of 200 gets a thumb of 40.
    setSize(track_->height(), 1, 5);
    setScroll(0);
    return true;
}

// ---- layout

void ScrollBar::setSize(double size, double visible, double total) {
    size_ = size;
    visible_ = visible;
    total_ = total;
    if (track_->height() != size && track_->height() > 0)
        track_->setHeight(size);
    if (buttonUp_)
        buttonUp_->setY(-buttonUp_->height());
    if (buttonDown_)
        buttonDown_->setY(size);
    // A total of zero counts as fitting, which also keeps it out of the division below. Otherwise
    // 100 visible of 400 on a track of 300 gives a thumb of 75.
    const bool fits = !(visible < total && total != 0);
    if (!fits) {
        thumb_->setSize(size * visible / total);
        thumb_->setVisible(true);
        showParts(true);
    } else if (hideCompletely_) {
        showParts(false);
    } else {
        thumb_->setVisible(false);
    }
    // A new thumb or track length changes the travel, so the same value needs a new position.
    // During a drag this call does nothing and the next move places the thumb.
    setScroll(scroll_);
}

void ScrollBar::setHideCompletely(bool hide) {
    hideCompletely_ = hide;
    setSize(size_, visible_, total_);
}

// Everything of the bar at once: its track, thumb, fill and step buttons.
void ScrollBar::showParts(bool shown) {
    for (const auto& part : {track_, rt::DisplayObjectPtr(thumb_), fill_, buttonUp_, buttonDown_})
        if (part)
            part->setVisible(shown);
}

void ScrollBar::setScroll(double value) {
    if (isDragging_)
        return;
    // For example, 0.29 of a travel of 100 computes as just under 29; the slack keeps floor from
    // giving 28.
    scroll_ = std::clamp(value, 0.0, 1.0);
    // A value read back from 1 - v must land on the unit it was set from, not one short of it.
    placeThumb(std::floor(travel() * scroll_ + kRoundingSlack));
}

// The thumb stands at the whole position; the fill runs from the exact one past the end.
void ScrollBar::placeThumb(double position) {
    thumb_->setY(std::floor(position));
    if (fill_) {
        fill_->setY(position);
        fill_->setHeight(size_ - position + kFillOverrun);
    }
}

// ---- input

bool ScrollBar::within(const rt::DisplayObjectPtr& piece, const rt::Event& event) const {
    const auto* target = dynamic_cast<const rt::DisplayObject*>(event.target());
    const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(piece.get());
    return piece && target && (target == piece.get() || (container && container->contains(target)));
}

void ScrollBar::onPress(rt::Event& event) {
    const auto press = utils::PointerDrag::pressOf(event);
    if (!press || isDragging_)
        return;
    if (within(buttonUp_, event) || within(buttonDown_, event)) {
        stepBy(within(buttonUp_, event) ? -kStep : kStep);
        return;
    }
    const double along = globalToLocal(press->stage).y;
    // The grab is the pointer's distance from the thumb's centre. A thumb of 40 standing at 50 and
    // pressed at 60 gives -10, and dragTo then yields 60 + 10 - 20 = 50, so it does not jump.
    const double grab = within(thumb_, event) ? along - thumb_->y() - thumb_->size() / 2 : 0;
    beginDrag(*press, grab);
}

void ScrollBar::beginDrag(const utils::PointerDrag::Press& press, double grab) {
    if (!drag_.begin(*this, press, {[this](rt::Point at) { dragTo(at); }, [this] { endDrag(); }}))
        return;
    // The start is announced before the flag is set, so a listener can still change the scroll
    // here.
    dispatchEvent(events::AdvancedEvent(SCROLL_START, {}, true));
    isDragging_ = true;
    grab_ = grab;
    dragTo(press.stage);
}

void ScrollBar::dragTo(rt::Point stage) {
    if (!isDragging_)
        return;
    double position = globalToLocal(stage).y - grab_ - thumb_->size() / 2;
    if (position + thumb_->size() > size_)
        position = size_ - thumb_->size();
    // The lower bound comes last, so a thumb longer than its track rests at 0; the travel is then
    // negative and the value is set to 0.
    position = std::max(position, 0.0);
    placeThumb(position);
    scroll_ = travel() > 0 ? position / travel() : 0;
    if (scrollCallback_)
        scrollCallback_(*thumb_, scroll_);
    dispatchEvent(ScrollEvent(ScrollEvent::SCROLL, scroll_));
}

void ScrollBar::endDrag() {
    if (isDragging_) {
        // The flag falls before the event, so that listeners may call setScroll again.
        isDragging_ = false;
        dispatchEvent(events::AdvancedEvent(SCROLL_COMPLETE, {}, true));
    }
    grab_ = 0;
    dispatchEvent(ScrollEvent(ScrollEvent::SCROLL_OK));
}

void ScrollBar::stepBy(double delta) {
    // A step from 0.98 is clamped to 1, and the events go out even if the thumb did not move.
    setScroll(scroll_ + delta);
    dispatchEvent(ScrollEvent(ScrollEvent::SCROLL, scroll_));
    dispatchEvent(ScrollEvent(ScrollEvent::SCROLL_OK));
}

} // namespace velmora::userinterface::customscrollbar
