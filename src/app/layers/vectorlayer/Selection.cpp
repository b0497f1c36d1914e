/*
 * Draws the frame around a set of objects and turns pointer, touch and key input into changes to
 * them. A gesture records its starting rectangle and reference point, then its moves go through
 * apply to one of the transform methods, and the release repeats the last step with commit set.
 * Transforms start from the committed matrix or position rather than from what is shown, so steps
 * do not add up. refresh then measures the objects again and layOut places the marks; code that
 * changes the objects from outside has to call refresh itself.
 */
#include "app/layers/vectorlayer/Selection.h"

#include "app/layers/vectorlayer/DashedLine.h"
#include "app/layers/vectorlayer/SelectionHandle.h"
#include "art/VectorArt.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velmora::layers::vectorlayer {

namespace {

constexpr double kRotationOutset = 10;
constexpr double kDeleteGap = 5;
// Below the top-right rotation handle, so that neither covers the other.
constexpr double kDeleteDrop = 34;

// Sign tells on which side of the frame the corner lies, -1 for left or top. Opposite names the
// handle that stays fixed while this corner is dragged.
struct Corner {
    const char* name;
    rt::Point sign;
    const char* opposite;
};

// c1 top-left, c2 top-right, c3 bottom-left, c4 bottom-right.
constexpr Corner kCorners[] = {
    {"c1", {-1, -1}, "c4"}, {"c2", {1, -1}, "c3"}, {"c3", {-1, 1}, "c2"}, {"c4", {1, 1}, "c1"}};

rt::Point centreOf(const rt::Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The four corners in handle order, pushed out by outset.
std::array<rt::Point, 4> cornersOf(const rt::Rect& r, double outset) {
    return {rt::Point{r.x - outset, r.y - outset}, rt::Point{r.x + r.width + outset, r.y - outset},
            rt::Point{r.x - outset, r.y + r.height + outset},
            rt::Point{r.x + r.width + outset, r.y + r.height + outset}};
}

} // namespace

std::shared_ptr<Selection> Selection::create(VectorContext context, bool hover) {
    std::shared_ptr<Selection> selection(new Selection(std::move(context)));
    selection->build(hover);
    return selection;
}

Selection::Selection(VectorContext context) : context_(std::move(context)) {
    setName(NAME);
}

void Selection::build(bool hover) {
    dashes_ = addChild(DashedLine::create(0, kDashColor));
    for (const Corner& corner : kCorners)
        handles_.push_back(SelectionHandle::corner(QString::fromLatin1(corner.name), corner.sign,
                                                   QString::fromLatin1(corner.opposite)));
    // The rotation handles take indexes 4 to 7 in the same corner order as 0 to 3; layOut depends
    // on this when it pairs i with i + 4.
    for (std::size_t i = 0; i < 4; ++i)
        handles_.push_back(SelectionHandle::rotation(QStringLiteral("r%1").arg(i + 1), kCorners[i].sign));
    // The rotation handles above: their touch areas stand out from the frame, so each mark gets its
    // own handle where the areas overlap.
    for (const auto& handle : handles_)
        addChild(handle);
    deleteButton_ = addChild(art::VectorArt::deleteButton());
    deleteButton_->setName(QStringLiteral("delete_btn"));
    // A hover frame is a dimmed display that takes no pointer input. Returning here also leaves
    // out the subscriptions, so it starts no resize or rotation and ignores the delete keys.
    if (hover) {
        setAlpha(kHoverAlpha);
        setMouseEnabled(false);
        setMouseChildren(false);
        return;
    }
    subscriptions_.on(*this, SelectionHandle::START_RESIZE, this, &Selection::onStartResize);
    subscriptions_.on(*this, SelectionHandle::START_ROTATE, this, &Selection::onStartRotate);
    // A press on the button stays with the button; passed on, listeners further up could take it
    // for the start of a gesture.
    subscriptions_.on(*deleteButton_, rt::MouseEvent::MOUSE_DOWN, [](rt::Event& e) { e.stopPropagation(); });
    subscriptions_.on(*deleteButton_, rt::TouchEvent::TOUCH_BEGIN, [](rt::Event& e) { e.stopPropagation(); });
    subscriptions_.on(*deleteButton_, rt::MouseEvent::CLICK, [this](rt::Event&) { deleteObjects(); });
    // The stage is known only once the selection is on it. Clearing first keeps a selection that
    // is added again from hearing each key twice.
    subscriptions_.on(*this, rt::Event::ADDED_TO_STAGE, [this](rt::Event&) {
        stageSubscriptions_.clear();
        stageSubscriptions_.on(*stage(), rt::KeyboardEvent::KEY_UP, this, &Selection::onKeyUp);
    });
}

void Selection::add(const VectorObjectPtr& object) {
    // Null and an object already held are not added, but the frame is still measured again.
    if (object && !hasObject(object))
        objects_.push_back(object);
    refresh();
}

void Selection::remove(const VectorObjectPtr& object) {
    std::erase(objects_, object);
    refresh();
}

void Selection::toggle(const VectorObjectPtr& object) {
    if (hasObject(object))
        remove(object);
    else
        add(object);
}

bool Selection::hasObject(const VectorObjectPtr& object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

void Selection::refresh() {
    // Rebuilt from nothing each time, so the frame can shrink as well as grow. With no objects it
    // stays empty and layOut hides the marks.
    rect_ = {};
    for (const auto& object : objects_)
        rect_ = rect_.united(object->getBoundsRect());
    layOut();
}

void Selection::layOut() {
    dashes_->clear();
    // One positive side is enough: a selection 0 wide and 40 high still gets its marks.
    const bool shown = rect_.width > 0 || rect_.height > 0;
    for (const auto& handle : handles_)
        shown ? handle->show() : handle->hide();
    deleteButton_->setVisible(shown);
    if (!shown)
        return;
    // Handles and their distances keep the interface's size, so a zoomed or large canvas still has
    // marks a finger can find; at the interface's own scale the distances are 10 and 5 pixels.
    const double k = context_.handleScale();
    // With k = 2 and a frame at (100, 50) of 200 x 100, c1 sits at (100, 50), r1 at (80, 30) and
    // the delete button at (310, 118).
    const auto corners = cornersOf(rect_, 0);
    const auto outside = cornersOf(rect_, kRotationOutset * k);
    for (std::size_t i = 0; i < 4; ++i) {
        handles_[i]->setPosition(corners[i]);
        handles_[i + 4]->setPosition(outside[i]);
    }
    for (const auto& mark : handles_) {
        mark->setScaleX(k);
        mark->setScaleY(k);
    }
    deleteButton_->setScaleX(k);
    deleteButton_->setScaleY(k);
    deleteButton_->setX(rect_.x + rect_.width + kDeleteGap * k);
    deleteButton_->setY(rect_.y + kDeleteDrop * k);
    const double right = rect_.x + rect_.width - 1, bottom = rect_.y + rect_.height - 1;
    dashes_->moveTo(rect_.x, rect_.y);
    dashes_->lineTo(right, rect_.y);
    dashes_->lineTo(right, bottom);
    dashes_->lineTo(rect_.x, bottom);
    dashes_->lineTo(rect_.x, rect_.y);
}

// ---- gestures

bool Selection::start(Gesture gesture) {
    // A repeated start of the running gesture is refused, since it would replace the starting
    // rectangle halfway through. A gesture of another kind takes over.
    if (gesture_ == gesture)
        return false;
    gesture_ = gesture;
    // rect_ changes with each refresh during the gesture, so the starting rectangle is kept apart
    // for factors and centres to be measured against.
    initRect_ = rect_;
    follow();
    return true;
}

void Selection::follow() {
    // Drops the listeners of an earlier gesture. The new ones sit on the stage, so the pointer is
    // followed outside the frame too.
    gestureSubscriptions_.clear();
    rt::Stage* stage = this->stage();
    if (!stage)
        return;
    gestureSubscriptions_.on(*stage, rt::MouseEvent::MOUSE_MOVE, this, &Selection::onMove);
    gestureSubscriptions_.on(*stage, rt::MouseEvent::MOUSE_UP, this, &Selection::onRelease);
}

void Selection::onStartResize(rt::Event& event) {
    const auto* handle = dynamic_cast<SelectionHandle*>(event.target());
    if (!handle || !start(Gesture::Resize))
        return;
    // Dragging c4 makes c1 the fixed point. Its position is copied, as layOut moves the handles
    // while the gesture runs.
    const auto fixed = getChildByName(handle->oppositePoint());
    initPoint_ = {fixed->x(), fixed->y()};
    initSign_ = handle->sign();
}

void Selection::onStartRotate(rt::Event& event) {
    const auto* handle = dynamic_cast<SelectionHandle*>(event.target());
    if (!handle || !start(Gesture::Rotate))
        return;
    // The turn is measured from the handle's position, not from where the pointer pressed it.
    initPoint_ = {handle->x(), handle->y()};
}

void Selection::dragSelection() {
    // Begins from rest only, so a press that a handle has already turned into a resize or rotation
    // does not become a drag.
    if (gesture_ == Gesture::None && start(Gesture::Drag))
        initPoint_ = pointer();
}

void Selection::onMove(rt::Event&) {
    apply(false);
}

void Selection::onRelease(rt::Event&) {
    gestureSubscriptions_.clear();
    // Commits at the pointer's present position, while gesture_ still says which transform to use.
    // If changes are refused nothing is committed, yet the gesture ends.
    apply(true);
    gesture_ = Gesture::None;
}

void Selection::apply(bool commit) {
    if (!context_.askForChanges())
        return;
    const rt::Point p = pointer();
    switch (gesture_) {
    case Gesture::Resize:
        scale(p, commit);
        break;
    case Gesture::Rotate:
        rotate(p, commit);
        break;
    case Gesture::Drag:
        drag(p, commit);
        break;
    case Gesture::Pinch:
        pinch(commit);
        break;
    case Gesture::None:
        return;
    }
    refresh();
}

void Selection::transformAbout(rt::Point about, const rt::Matrix& change, bool commit) {
    for (const auto& object : objects_) {
        if (!object->isActive())
            continue;
        // Matrices work about the object's own origin, so the pivot is first expressed relative to
        // it. With the pivot 10 to the right, an identity matrix and a scale of 2, the shift goes
        // -10, -20, then -10: the point at 10 maps to 2 * 10 - 10 = 10 and stays put.
        const rt::Point t{about.x - object->x(), about.y - object->y()};
        rt::Matrix m = object->getNativeMatrix();
        m.translate(-t.x, -t.y);
        m.concat(change);
        m.translate(t.x, t.y);
        object->applyMatrix(m, commit);
    }
}

// Past the fixed corner the factor turns negative and the objects are mirrored.
void Selection::scale(rt::Point p, bool commit) {
    // A frame with no width or no height would mean dividing by zero.
    if (initRect_.width == 0 || initRect_.height == 0)
        return;
    rt::Matrix change;
    // The sign makes outward movement count as growth for all corners. Dragging c1 of a 100 x 50
    // frame whose fixed corner is (100, 50) to (-50, 0) gives -1 * -150 / 100 = 1.5 across and -1
    // * -50 / 50 = 1 down.
    change.scale(initSign_.x * (p.x - initPoint_.x) / initRect_.width,
                 initSign_.y * (p.y - initPoint_.y) / initRect_.height);
    transformAbout(initPoint_, change, commit);
}

void Selection::rotate(rt::Point p, bool commit) {
    const rt::Point m = centreOf(initRect_);
    rt::Matrix change;
    // The angle from the centre to the pointer, less the angle to the starting point: from
    // straight right to straight down is a quarter turn. A jump of a full circle in atan2 does no
    // harm, being the same rotation.
    change.rotate(std::atan2(p.y - m.y, p.x - m.x) - std::atan2(initPoint_.y - m.y, initPoint_.x - m.x));
    transformAbout(m, change, commit);
}

void Selection::drag(rt::Point p, bool commit) {
    const rt::Point d{p.x - initPoint_.x, p.y - initPoint_.y};
    for (const auto& object : objects_) {
        // The offset covers the whole way since the start, so it is added to the committed
        // position. The preview moves only the shown x and y and leaves that position as it was.
        const rt::Point moved{object->getNativePosition().x + d.x, object->getNativePosition().y + d.y};
        if (commit) {
            object->setPosition(moved);
        } else {
            object->setX(moved.x);
            object->setY(moved.y);
        }
    }
}

// ---- two fingers

void Selection::touchDown(int id, rt::Point stagePoint) {
    fingers_[id] = globalToLocal(stagePoint);
    // The pinch begins when a second finger is recorded; a first finger is just remembered.
    if (fingers_.size() != 2 || gesture_ == Gesture::Pinch)
        return;
    // The drag the first finger began gives way: its objects go back to where they were.
    for (const auto& object : objects_) {
        object->setX(object->getNativePosition().x);
        object->setY(object->getNativePosition().y);
    }
    gesture_ = Gesture::Pinch;
    initRect_ = rect_;
    // A copy of both starting points; later moves change fingers_ alone, and pinch compares the
    // two.
    pinchStart_ = fingers_;
    gestureSubscriptions_.clear();
    if (rt::Stage* stage = this->stage()) {
        gestureSubscriptions_.on(*stage, rt::TouchEvent::TOUCH_MOVE, this, &Selection::onTouchMove);
        gestureSubscriptions_.on(*stage, rt::TouchEvent::TOUCH_END, this, &Selection::onTouchEnd);
    }
}

void Selection::onTouchMove(rt::Event& event) {
    const auto& touch = *event.as<rt::TouchEvent>();
    // Fingers that never came through touchDown are ignored.
    if (const auto finger = fingers_.find(touch.touchPointID); finger != fingers_.end()) {
        finger->second = globalToLocal({touch.stageX, touch.stageY});
        apply(false);
    }
}

void Selection::onTouchEnd(rt::Event& event) {
    if (!fingers_.contains(event.as<rt::TouchEvent>()->touchPointID))
        return;
    // Lifting either finger commits and ends the pinch. Both are forgotten, so the one still down
    // has no effect until touchDown reports it again.
    gestureSubscriptions_.clear();
    apply(true);
    gesture_ = Gesture::None;
    fingers_.clear();
}

void Selection::pinch(bool commit) {
    if (fingers_.size() != 2 || pinchStart_.size() != 2)
        return;
    // The map is ordered by touch id, so both spans run from the same finger to the other. Swapped
    // ends would add half a turn.
    const auto span = [](const std::map<int, rt::Point>& pair) {
        const rt::Point a = pair.begin()->second, b = std::next(pair.begin())->second;
        return rt::Point{b.x - a.x, b.y - a.y};
    };
    const rt::Point from = span(pinchStart_), to = span(fingers_);
    const double before = std::hypot(from.x, from.y);
    if (before == 0)
        return;
    // Fingers 100 apart that move to 150 give a factor of 1.5, equal in both directions. The pivot
    // is the centre of the starting frame, so sliding both fingers in parallel changes nothing.
    const double factor = std::hypot(to.x, to.y) / before;
    rt::Matrix change;
    change.scale(factor, factor);
    change.rotate(std::atan2(to.y, to.x) - std::atan2(from.y, from.x));
    transformAbout(centreOf(initRect_), change, commit);
}

// ---- deleting

void Selection::onKeyUp(rt::Event& event) {
    const unsigned key = event.as<rt::KeyboardEvent>()->keyCode;
    if (key == rt::KeyboardEvent::DELETE || key == rt::KeyboardEvent::BACKSPACE)
        deleteObjects();
}

void Selection::deleteObjects() {
    if (!context_.askForChanges())
        return;
    // Iterates over a copy, because destroy(false) announces the removal and a listener that calls
    // remove would change objects_ during the loop.
    const auto doomed = objects_;
    for (const auto& object : doomed)
        object->destroy(false);
    destroy();
}

void Selection::destroy() {
    // Lets go of the objects without deleting them; that is the part of deleteObjects.
    objects_.clear();
    gestureSubscriptions_.clear();
    stageSubscriptions_.clear();
    subscriptions_.clear();
    gesture_ = Gesture::None;
    removeFromParent();
}

rt::Point Selection::pointer() const {
    const rt::Stage* stage = this->stage();
    // Off the stage the reference point stands in for the pointer, so a drag or a turn comes out
    // as no change.
    return stage ? globalToLocal(stage->mousePosition()) : initPoint_;
}

} // namespace velmora::layers::vectorlayer
