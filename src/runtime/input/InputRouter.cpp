/*
 * Turns pointer and key input into runtime events and picks the node that gets each one. A touch
 * call updates the finger table and sends its touch event; for the primary finger it then goes on
 * into the press, move and release steps that the mouse calls use. Press and move first bring
 * hover up to date, then send their mouse event. The order matters in two places: a finger's table
 * entry must exist while its touch event is built, and mouseFinger_ must stay set until the mouse
 * half of a release is done.
 */
#include "runtime/input/InputRouter.h"

#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {

namespace {

// The node must already be owned by a shared_ptr, or shared_from_this throws.
std::shared_ptr<InteractiveObject> shared(InteractiveObject* node) {
    return std::static_pointer_cast<InteractiveObject>(node->shared_from_this());
}

// The node and its ancestors, the node first.
std::vector<std::shared_ptr<InteractiveObject>> chainOf(const std::shared_ptr<InteractiveObject>& node) {
    // A null node gives an empty chain, which is how updateHover treats a pointer that was over
    // nothing. The shared pointers keep the nodes alive while roll handlers run.
    std::vector<std::shared_ptr<InteractiveObject>> chain;
    if (node)
        chain.push_back(node);
    for (InteractiveObject* p = node ? node->parent() : nullptr; p; p = p->parent())
        chain.push_back(shared(p));
    return chain;
}

bool inChain(const std::vector<std::shared_ptr<InteractiveObject>>& chain, const InteractiveObject* node) {
    return std::any_of(chain.begin(), chain.end(), [&](const auto& n) { return n.get() == node; });
}

template <class E> void setModifiers(E& event, Qt::KeyboardModifiers modifiers) {
    event.ctrlKey = modifiers.testFlag(Qt::ControlModifier);
    event.shiftKey = modifiers.testFlag(Qt::ShiftModifier);
    event.altKey = modifiers.testFlag(Qt::AltModifier);
}

template <class E> void setPositions(E& event, const DisplayObject& target, Point stagePoint) {
    Point local = target.globalToLocal(stagePoint);
    event.stageX = stagePoint.x;
    event.stageY = stagePoint.y;
    event.localX = local.x;
    event.localY = local.y;
}

} // namespace

InputRouter::InputRouter(const std::shared_ptr<Stage>& stage) : stage_(stage) {}

std::shared_ptr<InteractiveObject> InputRouter::targetAt(Point position) const {
    auto stage = stage_.lock();
    if (!stage)
        return nullptr;
    auto hit = stage->hitTestInteractive(position);
    return hit ? hit : stage;
}

// The bound is inclusive and judged by magnitude: 1000000 and -1000000 pass, 1000000.5 does not.
bool InputRouter::usable(Point position) {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::abs(position.x) <= kMaxCoordinate &&
           std::abs(position.y) <= kMaxCoordinate;
}

Point InputRouter::lastMousePosition() const {
    const auto stage = stage_.lock();
    return stage ? stage->mousePosition() : Point{};
}

std::shared_ptr<InteractiveObject> InputRouter::captor(std::optional<int> finger) const {
    auto stage = stage_.lock();
    if (!stage)
        return nullptr;
    // A finger's own capture wins over the one it may share with the mouse.
    if (finger)
        if (auto captor = stage->pointerCaptor(*finger))
            return captor;
    // The finger that drives the mouse shares the mouse's capture, and the mouse that finger's.
    return !finger || finger == mouseFinger_ ? stage->pointerCaptor(Stage::MOUSE_POINTER) : nullptr;
}

// Mirrors captor: the primary finger drops its own capture and the mouse's, another finger only
// its own, and no finger only the mouse's.
void InputRouter::releaseCapture(std::optional<int> finger) {
    auto stage = stage_.lock();
    if (!stage)
        return;
    if (finger)
        stage->releasePointer(*finger);
    if (!finger || finger == mouseFinger_)
        stage->releasePointer(Stage::MOUSE_POINTER);
}

void InputRouter::touchBegin(int id, Point position, Qt::KeyboardModifiers modifiers) {
    if (!usable(position))
        return;
    // A repeated begin of a finger that is already down counts as a move, so its primary flag
    // stays as it was.
    if (touches_.contains(id))
        return touchMove(id, position, modifiers);
    // Read before the insertion below, which makes the table non-empty. If finger 4 goes down and
    // then 7, 4 is primary; when 4 lifts, 7 stays secondary, and so is a new finger 9 while 7 is
    // still down.
    bool primary = touches_.empty();
    touches_[id] = {primary, position};
    // Must come before releaseCapture, which drops the mouse's capture only for the finger named
    // here.
    if (primary)
        mouseFinger_ = id;
    // A capture left from an earlier press of this pointer must not take this one.
    releaseCapture(id);
    dispatchTouch(TouchEvent::TOUCH_BEGIN, id, {position, modifiers});
    if (primary)
        press(position, modifiers);
}

void InputRouter::touchMove(int id, Point position, Qt::KeyboardModifiers modifiers) {
    auto it = touches_.find(id);
    if (it == touches_.end() || !usable(position))
        return;
    it->second.last = position;
    // Copied before the dispatch, because a handler that feeds input back in could erase the entry
    // and leave the iterator dangling.
    bool primary = it->second.primary;
    dispatchTouch(TouchEvent::TOUCH_MOVE, id, {position, modifiers});
    if (primary)
        mouseMove(position, modifiers);
}

void InputRouter::touchEnd(int id, Point position, Qt::KeyboardModifiers modifiers) {
    auto it = touches_.find(id);
    if (it == touches_.end())
        return;
    // Only usable positions are stored in last, so a finger last seen at (30, 40) whose end
    // arrives with NaN is released at (30, 40).
    if (!usable(position))
        position = it->second.last;
    bool primary = it->second.primary;
    dispatchTouch(TouchEvent::TOUCH_END, id, {position, modifiers});
    // Erased after the touch event, which reads the entry, and before mouseUp, whose handlers
    // therefore see touchCount() without this finger.
    touches_.erase(id);
    if (primary)
        mouseUp(position, modifiers);
    // For a primary finger mouseFinger_ is still set here, so mouseUp has found a capture made
    // under either pointer and this call drops both. Resetting it earlier would hide the finger's
    // own capture from mouseUp.
    releaseCapture(id);
    if (primary)
        mouseFinger_.reset();
}

void InputRouter::dispatchTouch(const QString& type, int id, const Pointer& pointer) {
    auto target = captor(id);
    if (!target)
        target = targetAt(pointer.position);
    if (!target)
        return;
    TouchEvent event(type);
    event.touchPointID = id;
    // at() throws for a finger without an entry, so callers insert before this call and erase
    // after it.
    event.isPrimaryTouchPoint = touches_.at(id).primary;
    setPositions(event, *target, pointer.position);
    setModifiers(event, pointer.modifiers);
    target->dispatchEvent(event);
}

void InputRouter::mouseDown(Point position, Qt::KeyboardModifiers modifiers) {
    if (!usable(position))
        return;
    releaseCapture(std::nullopt);
    press(position, modifiers);
}

void InputRouter::press(Point position, Qt::KeyboardModifiers modifiers) {
    auto target = targetAt(position);
    if (!target)
        return;
    // Set before the hover update, so the roll events of a press already report the button as
    // down.
    buttonDown_ = true;
    pressTarget_ = target;
    updateHover(target, {position, modifiers});
    dispatchMouse(MouseEvent::MOUSE_DOWN, target, {position, modifiers});
}

void InputRouter::mouseMove(Point position, Qt::KeyboardModifiers modifiers) {
    if (!usable(position))
        return;
    auto under = targetAt(position);
    if (!under)
        return;
    updateHover(under, {position, modifiers});
    // Looked up after the roll events, so a capture taken in one of their handlers already
    // receives this move.
    auto held = captor(mouseFinger_);
    dispatchMouse(MouseEvent::MOUSE_MOVE, held ? held : under, {position, modifiers});
}

void InputRouter::mouseUp(Point position, Qt::KeyboardModifiers modifiers) {
    if (!usable(position))
        position = lastMousePosition();
    auto under = targetAt(position);
    if (!under)
        return;
    // Cleared first, so both mouseUp and click report the button as up.
    buttonDown_ = false;
    // Emptying pressTarget_ means a second release without a new press sends no click. A pressed
    // node that no longer exists locks to null, which never equals the non-null node under the
    // pointer.
    auto pressed = std::exchange(pressTarget_, {}).lock();
    auto held = captor(mouseFinger_);
    dispatchMouse(MouseEvent::MOUSE_UP, held ? held : under, {position, modifiers});
    // The captor plays no part here: if a slider is pressed and captures the pointer, a release
    // over a label sends mouseUp to the slider and no click.
    if (pressed == under)
        dispatchMouse(MouseEvent::CLICK, under, {position, modifiers});
    // For the primary finger, touchEnd releases the captures once this call returns.
    if (!mouseFinger_)
        releaseCapture(std::nullopt);
}

void InputRouter::wheel(Point position, int delta, Qt::KeyboardModifiers modifiers) {
    if (!usable(position))
        return;
    // A wheel step ignores captures and leaves hover unchanged.
    if (auto target = targetAt(position))
        dispatchMouse(MouseEvent::MOUSE_WHEEL, target, {position, modifiers}, delta);
}

void InputRouter::dispatchMouse(const QString& type, const std::shared_ptr<InteractiveObject>& target,
                                const Pointer& pointer, int delta) {
    // Stored before the dispatch, so handlers can read the current position from the stage and a
    // later unusable release can fall back on it.
    if (auto stage = stage_.lock())
        stage->setMousePosition(pointer.position);
    MouseEvent event(type);
    setPositions(event, *target, pointer.position);
    setModifiers(event, pointer.modifiers);
    event.buttonDown = buttonDown_;
    event.delta = delta;
    target->dispatchEvent(event);
}

void InputRouter::updateHover(const std::shared_ptr<InteractiveObject>& target, const Pointer& pointer) {
    auto previous = hover_.lock();
    if (previous == target)
        return;
    // Updated before the events go out, so input fed back in by a handler is compared with the new
    // node.
    hover_ = target;
    // Ancestors common to both chains get nothing. Moving from button a to button b in one panel
    // gives the chains a, panel, stage and b, panel, stage, so only a rolls out and only b rolls
    // over.
    auto left = chainOf(previous);
    auto entered = chainOf(target);
    for (const auto& node : left)
        if (!inChain(entered, node.get()))
            dispatchRoll(MouseEvent::ROLL_OUT, *node, target, pointer);
    // Walked backwards so that outer nodes are entered before inner ones: from the bare stage to
    // that button, the panel gets rollOver first. The rollOut loop runs from the inside out.
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        if (!inChain(left, it->get()))
            dispatchRoll(MouseEvent::ROLL_OVER, **it, previous, pointer);
}

void InputRouter::dispatchRoll(const QString& type, InteractiveObject& node,
                               const std::shared_ptr<InteractiveObject>& related, const Pointer& pointer) {
    MouseEvent event(type);
    setPositions(event, node, pointer.position);
    setModifiers(event, pointer.modifiers);
    event.buttonDown = buttonDown_;
    event.relatedObject = related;
    node.dispatchEvent(event);
}

void InputRouter::keyDown(unsigned keyCode, unsigned charCode, Qt::KeyboardModifiers modifiers) {
    dispatchKey(KeyboardEvent::KEY_DOWN, keyCode, charCode, modifiers);
}

void InputRouter::keyUp(unsigned keyCode, unsigned charCode, Qt::KeyboardModifiers modifiers) {
    dispatchKey(KeyboardEvent::KEY_UP, keyCode, charCode, modifiers);
}

// Focus is looked up anew for each event, so when a keyDown handler moves the focus, the matching
// keyUp goes to the newly focused node.
void InputRouter::dispatchKey(const QString& type, unsigned keyCode, unsigned charCode,
                              Qt::KeyboardModifiers modifiers) {
    auto stage = stage_.lock();
    if (!stage)
        return;
    std::shared_ptr<InteractiveObject> target = stage->focus();
    if (!target)
        target = stage;
    KeyboardEvent event(type);
    event.keyCode = keyCode;
    event.charCode = charCode;
    setModifiers(event, modifiers);
    target->dispatchEvent(event);
}

} // namespace rt
