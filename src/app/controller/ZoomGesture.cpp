/*
 * Turns two pointer drags into a stream of relative zoom steps. A touch on the sprite claims the
 * first idle slot, whose drag then reports each move to onMove(). While both slots are active, a
 * move compares the fingers' distance with init_z_, sends the ratio and midpoint as an event, and
 * makes the new distance the next reference. Listeners unpack that event with stepOf().
 */
#include "app/controller/ZoomGesture.h"

#include "app/events/AdvancedEvent.h"
#include "runtime/core/Record.h"
#include "runtime/events/TouchEvent.h"

#include <cmath>

namespace velmora::controller {

ZoomGesture::ZoomGesture(rt::InteractiveObject& sprite) : sprite_(&sprite) {
    subscriptions_.on(sprite, rt::TouchEvent::TOUCH_BEGIN, [this](rt::Event& e) { onTouchBegin(e); });
}

ZoomGesture::~ZoomGesture() = default;

void ZoomGesture::destroy() {
    subscriptions_.clear();
    for (TouchPoint& touch : touchPoints_)
        touch.drag.cancel();
    sprite_ = nullptr;
}

int ZoomGesture::touchCount() const {
    return int(touchPoints_[0].drag.active()) + int(touchPoints_[1].drag.active());
}

void ZoomGesture::onTouchBegin(rt::Event& event) {
    const auto press = utils::PointerDrag::pressOf(event);
    if (!press || !sprite_)
        return;
    // With both slots active the loop runs out, which is how a third finger is ignored.
    for (TouchPoint& touch : touchPoints_) {
        if (touch.drag.active())
            continue;
        if (!touch.drag.begin(*sprite_, *press, {[this, &touch](rt::Point at) { onMove(touch, at); }, {}}))
            return;
        touch.point = press->stage;
        // The slot's point must be stored before this, because distance() reads both points.
        if (touchCount() == 2)
            init_z_ = distance();
        return;
    }
}

void ZoomGesture::onMove(TouchPoint& touch, rt::Point at) {
    touch.point = at;
    if (touchCount() < 2)
        return;
    const double d = distance();
    // A reference of zero is rejected because the scale below divides by it.
    if (d == init_z_ || init_z_ == 0)
        return;
    const rt::Point a = touchPoints_[0].point, b = touchPoints_[1].point;
    auto position = std::make_shared<rt::Record>(rt::Record{{"x", (a.x + b.x) / 2}, {"y", (a.y + b.y) / 2}});
    const double scale = d / init_z_;
    // Updating the reference makes each scale relative to the step before: fingers 100 apart that
    // move to 150 and then to 75 send 1.5 and then 0.5.
    init_z_ = d;
    dispatchEvent(
        events::AdvancedEvent(ZOOM, rt::Record{{"scale", scale}, {"position", rt::Value(position)}}));
}

double ZoomGesture::distance() const {
    const rt::Point a = touchPoints_[0].point, b = touchPoints_[1].point;
    return std::hypot(a.x - b.x, a.y - b.y);
}

std::optional<ZoomGesture::Step> ZoomGesture::stepOf(const rt::Event& event) {
    const auto* advanced = event.as<events::AdvancedEvent>();
    const auto data = advanced && event.type() == ZOOM ? advanced->data().record() : nullptr;
    const auto position = data ? data->get(QStringLiteral("position")).record() : nullptr;
    if (!position)
        return std::nullopt;
    return Step{
        data->get(QStringLiteral("scale")).toNumber(),
        {position->get(QStringLiteral("x")).toNumber(), position->get(QStringLiteral("y")).toNumber()}};
}

} // namespace velmora::controller
