/*
 * Holds the state shared by a whole scene: size, quality, orientation, keyboard focus and the
 * captor of each pointer. Setters return early when nothing changes, so a repeated value sends no
 * event and bumps no revision. Focus changes all go through setFocus, including the drop when a
 * focused subtree is removed.
 */
#include "runtime/display/Stage.h"

#include "runtime/core/SceneRevision.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/time/FrameLoop.h"

namespace rt {

std::shared_ptr<Stage> Stage::create(double width, double height) {
    return std::shared_ptr<Stage>(new Stage(width, height));
}

// The hook lives in the stage, so the captured pointer never outlives it.
Stage::Stage(double width, double height)
    : width_(width), height_(height),
      renderCheck_(FrameLoop::addRenderCheck([this] { return takeInvalidation(); },
                                             [this] { return invalidated_; })) {}

void Stage::setStageSize(double width, double height) {
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    SceneRevision::bump();
    // Sent once both fields are stored, so listeners read the new size.
    dispatchEvent(Event(Event::RESIZE));
}

void Stage::setQuality(StageQuality quality) {
    if (quality_ == quality)
        return;
    quality_ = quality;
    SceneRevision::bump();
}

void Stage::setOrientation(StageOrientation orientation) {
    if (orientation_ == orientation)
        return;
    orientation_ = orientation;
    dispatchEvent(Event(ORIENTATION_CHANGE));
}

void Stage::setFocus(const std::shared_ptr<InteractiveObject>& obj) {
    const auto old = focus();
    if (old == obj)
        return;
    if (old) {
        FocusEvent out(FocusEvent::FOCUS_OUT);
        out.relatedObject = obj;
        old->dispatchEvent(out);
    }
    // Changes between the two events, so focus-in listeners find the new state in place. A null
    // obj clears the focus and sends only the focus-out.
    focus_ = obj;
    if (obj) {
        FocusEvent in(FocusEvent::FOCUS_IN);
        in.relatedObject = old;
        obj->dispatchEvent(in);
    }
}

void Stage::dropFocusWithin(const DisplayObject& subtree) {
    auto current = focus();
    auto* container = dynamic_cast<const DisplayObjectContainer*>(&subtree);
    // Focus counts as inside when it is the subtree's root, which may be a leaf, or any descendant
    // of it.
    if (current && (current.get() == &subtree || (container && container->contains(current.get()))))
        setFocus(nullptr);
}

void Stage::capturePointer(int pointerId, InteractiveObject& captor) {
    // A later capture for the same pointer replaces the earlier one.
    captures_[pointerId] = std::static_pointer_cast<InteractiveObject>(captor.sharedPtr());
}

std::shared_ptr<InteractiveObject> Stage::pointerCaptor(int pointerId) const {
    auto it = captures_.find(pointerId);
    auto captor = it == captures_.end() ? nullptr : it->second.lock();
    // A captor that has died or left this stage reads as none, though its entry stays in the map.
    return captor && captor->stage() == this ? captor : nullptr;
}

std::shared_ptr<InteractiveObject> Stage::hitTestInteractive(Point stagePoint) const {
    InteractiveObject* target = pointerHit(stagePoint).target;
    if (!target)
        return nullptr;
    return std::static_pointer_cast<InteractiveObject>(target->shared_from_this());
}

} // namespace rt
