#include "app/utils/PointerDrag.h"

#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/services/Device.h"

namespace velmora::utils {

const QString& PointerDrag::pressType() {
    return rt::Device::facts().touch ? rt::TouchEvent::TOUCH_BEGIN : rt::MouseEvent::MOUSE_DOWN;
}

std::optional<PointerDrag::Press> PointerDrag::pressOf(const rt::Event& event) {
    if (const auto* touch = event.as<rt::TouchEvent>(); touch && event.type() == rt::TouchEvent::TOUCH_BEGIN)
        return Press{touch->touchPointID, {touch->stageX, touch->stageY}};
    if (const auto* mouse = event.as<rt::MouseEvent>(); mouse && event.type() == rt::MouseEvent::MOUSE_DOWN)
        return Press{kMouse, {mouse->stageX, mouse->stageY}};
    return std::nullopt;
}

bool PointerDrag::begin(rt::InteractiveObject& node, const Press& press, Handlers handlers) {
    if (active() && !holdsCapture())
        cancel();
    rt::Stage* stage = node.stage();
    if (active() || !stage)
        return false;
    pointer_ = press.pointer;
    node_ = node.sharedPtr();
    handlers_ = std::move(handlers);
    stage->capturePointer(press.pointer, node);
    // The captor gets the pointer's moves and release as their target; moves of other fingers
    // over the node bubble through it too, so the pointer is still checked.
    const bool touch = press.pointer != kMouse;
    listening_.on(node, touch ? rt::TouchEvent::TOUCH_MOVE : rt::MouseEvent::MOUSE_MOVE, this,
                  &PointerDrag::onMove);
    listening_.on(node, touch ? rt::TouchEvent::TOUCH_END : rt::MouseEvent::MOUSE_UP, this,
                  &PointerDrag::onEnd);
    return true;
}

void PointerDrag::cancel() {
    if (holdsCapture())
        node_.lock()->stage()->releasePointer(*pointer_);
    forget();
}

void PointerDrag::forget() {
    listening_.clear();
    pointer_.reset();
    node_.reset();
    handlers_ = {};
}

bool PointerDrag::holdsCapture() const {
    const auto node = node_.lock();
    rt::Stage* stage = node ? node->stage() : nullptr;
    return pointer_ && stage && stage->pointerCaptor(*pointer_).get() == node.get();
}

bool PointerDrag::followed(const rt::Event& event) const {
    const auto* touch = event.as<rt::TouchEvent>();
    return pointer_ && (touch ? touch->touchPointID == *pointer_ : *pointer_ == kMouse);
}

void PointerDrag::onMove(rt::Event& event) {
    if (!followed(event))
        return;
    const auto* touch = event.as<rt::TouchEvent>();
    const auto* mouse = event.as<rt::MouseEvent>();
    const rt::Point at =
        touch ? rt::Point{touch->stageX, touch->stageY} : rt::Point{mouse->stageX, mouse->stageY};
    // A copy: the handler may cancel the drag, which drops the stored one.
    if (const auto move = handlers_.move)
        move(at);
}

void PointerDrag::onEnd(rt::Event& event) {
    if (!followed(event))
        return;
    // The handler may start the next drag, so the state is cleared first; the release ends the
    // capture by itself.
    const auto end = std::move(handlers_.end);
    forget();
    if (end)
        end();
}

} // namespace velmora::utils
