/*
 * Turns a press on a mark of the selection frame into a bubbling start event. Both factories go
 * through one constructor, whose flag picks the mark and later the event's name. The sign and the
 * opposite name are only stored here, for whoever handles the event.
 */
#include "app/layers/vectorlayer/SelectionHandle.h"

#include "art/VectorArt.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"

#include <cmath>

namespace velmora::layers::vectorlayer {

namespace {

// How far a rotation handle's touch area stands out from its mark, on each axis.
constexpr double kTouchAway = 10;

} // namespace

std::shared_ptr<SelectionHandle> SelectionHandle::corner(const QString& name, rt::Point sign, QString opposite) {
    std::shared_ptr<SelectionHandle> handle(new SelectionHandle(true, sign, std::move(opposite)));
    handle->setName(name);
    return handle;
}

std::shared_ptr<SelectionHandle> SelectionHandle::rotation(const QString& name, rt::Point sign) {
    std::shared_ptr<SelectionHandle> handle(new SelectionHandle(false, sign, QString()));
    handle->setName(name);
    return handle;
}

SelectionHandle::SelectionHandle(bool corner, rt::Point sign, QString opposite)
    : corner_(corner), sign_(sign), opposite_(std::move(opposite)) {
    // The mark itself takes no pointer input, so a press counts as one on the handle. For a
    // rotation handle of sign (-1, 1) the offsets passed are (-10, 10), which push the touch area
    // outwards.
    addChild(corner ? art::VectorArt::cornerHandle()
                    : art::VectorArt::rotationHandle(kTouchAway * sign.x, kTouchAway * sign.y))
        ->setMouseEnabled(false);
    subscriptions_.on(*this, rt::MouseEvent::MOUSE_DOWN, this, &SelectionHandle::onPress);
    // A finger on a handle never pans the canvas below.
    subscriptions_.on(*this, rt::TouchEvent::TOUCH_BEGIN, [](rt::Event& event) { event.stopPropagation(); });
}

void SelectionHandle::onPress(rt::Event& event) {
    // The press ends here and a new event bubbles in its place, so ancestors hear a start of
    // resizing or rotating, not a plain press.
    event.stopPropagation();
    rt::Event start(corner_ ? START_RESIZE : START_ROTATE, true);
    dispatchEvent(start);
}

SelectionHandle& SelectionHandle::setPosition(rt::Point point) {
    // Rounds down on both sides of zero: 10.7 becomes 10 and -0.5 becomes -1.
    setX(std::floor(point.x));
    setY(std::floor(point.y));
    return *this;
}

SelectionHandle& SelectionHandle::show() {
    setVisible(true);
    return *this;
}

SelectionHandle& SelectionHandle::hide() {
    setVisible(false);
    return *this;
}

} // namespace velmora::layers::vectorlayer
