/*
 * Turns the moves of two fingers into a chain of relative scale steps. A touch landing on the node
 * is recorded, the first one also attaching move and end listeners to the stage, so that fingers
 * are followed beyond the node; with two recorded, each move compares their distance with the last
 * one kept and sends the ratio. The stage listeners go when the last finger lifts.
 */
#include "app/utils/ZoomGesture.h"

#include "app/events/AdvancedEvent.h"
#include "runtime/core/Record.h"
#include "runtime/display/Stage.h"
#include "runtime/events/TouchEvent.h"

#include <algorithm>
#include <cmath>

namespace velmora::utils {

ZoomGesture::ZoomGesture(rt::InteractiveObject& sprite) : sprite_(&sprite) {
    subscriptions_.on(sprite, rt::TouchEvent::TOUCH_BEGIN, this, &ZoomGesture::onTouchBegin);
}

void ZoomGesture::destroy() {
    stage_.clear();
    subscriptions_.clear();
    touchPoints_.clear();
    sprite_ = nullptr;
}

void ZoomGesture::onTouchBegin(rt::Event& event) {
    const auto* touch = event.as<rt::TouchEvent>();
    rt::Stage* stage = sprite_ ? sprite_->stage() : nullptr;
    if (!touch || !stage || touchPoints_.size() >= 2 || tracked(event))
        return;
    touchPoints_.push_back({{touch->stageX, touch->stageY}, touch->touchPointID});
    if (touchPoints_.size() == 1) {
        stage_.on(*stage, rt::TouchEvent::TOUCH_MOVE, this, &ZoomGesture::onTouchMove);
        stage_.on(*stage, rt::TouchEvent::TOUCH_END, this, &ZoomGesture::onTouchEnd);
    } else {
        // Measured anew for each second finger, so the gap left by a lifted one never shows up as
        // a jump in scale.
        init_z_ = distance();
    }
}

void ZoomGesture::onTouchMove(rt::Event& event) {
    TouchPoint* touch = tracked(event);
    if (!touch)
        return;
    const auto* moved = event.as<rt::TouchEvent>();
    touch->point = {moved->stageX, moved->stageY};
    if (touchPoints_.size() < 2)
        return;
    const double d = distance();
    // After the fingers met, the next distance apart is where the pinch goes on from.
    if (init_z_ == 0)
        init_z_ = d;
    // Also catches two fingers still at one spot, where the division below would be 0 / 0.
    if (d == init_z_)
        return;
    const rt::Point a = touchPoints_[0].point, b = touchPoints_[1].point;
    auto position = std::make_shared<rt::Record>(rt::Record{{"x", (a.x + b.x) / 2}, {"y", (a.y + b.y) / 2}});
    // Distances 100, 150, 120 send 1.5 and then 0.8; multiplied they give 1.2, which is 120 / 100.
    const double scale = d / init_z_;
    init_z_ = d;
    dispatchEvent(
        events::AdvancedEvent(ZOOM, rt::Record{{"scale", scale}, {"position", rt::Value(position)}}));
}

void ZoomGesture::onTouchEnd(rt::Event& event) {
    const TouchPoint* touch = tracked(event);
    if (!touch)
        return;
    // The pointer lies inside the vector, so its offset from the data is the index to erase.
    touchPoints_.erase(touchPoints_.begin() + (touch - touchPoints_.data()));
    if (touchPoints_.empty())
        stage_.clear();
}

ZoomGesture::TouchPoint* ZoomGesture::tracked(const rt::Event& event) {
    const auto* touch = event.as<rt::TouchEvent>();
    if (!touch)
        return nullptr;
    const auto found = std::find_if(touchPoints_.begin(), touchPoints_.end(),
                                    [touch](const TouchPoint& p) { return p.id == touch->touchPointID; });
    return found == touchPoints_.end() ? nullptr : &*found;
}

double ZoomGesture::distance() const {
    const rt::Point a = touchPoints_[0].point, b = touchPoints_[1].point;
    return std::hypot(a.x - b.x, a.y - b.y);
}

std::optional<ZoomGesture::Step> ZoomGesture::stepOf(const rt::Event& event) {
    // Another class or type leaves data null and then position null, so the one test below covers
    // them all.
    const auto* advanced = event.as<events::AdvancedEvent>();
    const auto data = advanced && event.type() == ZOOM ? advanced->data().record() : nullptr;
    const auto position = data ? data->get(QStringLiteral("position")).record() : nullptr;
    if (!position)
        return std::nullopt;
    return Step{
        data->get(QStringLiteral("scale")).toNumber(),
        {position->get(QStringLiteral("x")).toNumber(), position->get(QStringLiteral("y")).toNumber()}};
}

} // namespace velmora::utils
