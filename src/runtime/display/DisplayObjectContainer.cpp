/*
 * Keeps an ordered child list in step with each child's parent pointer, and sends the events that
 * go with a change. Additions and removals meet in addChildAt and removeChildAt, where listeners
 * run in the middle of the work and may change the tree, so parent, stage and position are checked
 * again after a dispatch. Bounds and hit tests recurse through the same list, and changes to it
 * bump SceneRevision.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include "runtime/core/SceneRevision.h"
#include "runtime/display/Stage.h"

#include <algorithm>

namespace rt {

namespace {

// Lists the node before its children, which gives the parents-first event order. The weak pointers
// let a listener drop a node without this list keeping it alive.
void collectSubtree(DisplayObject& node, std::vector<std::weak_ptr<DisplayObject>>& out) {
    out.push_back(node.weak_from_this());
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&node))
        for (const auto& child : container->children())
            collectSubtree(*child, out);
}

} // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // A child that is also held elsewhere outlives the container and must not keep a pointer to
    // it.
    for (const auto& child : children_)
        child->setParent(nullptr);
}

bool DisplayObjectContainer::canAdopt(const DisplayObject& child) const {
    if (&child == this || dynamic_cast<const Stage*>(&child))
        return false;
    auto* container = dynamic_cast<const DisplayObjectContainer*>(&child);
    // Adopting a container that already holds this one would close a loop in the tree, and
    // contains() would then climb parents forever.
    return !container || !container->contains(this);
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child || !canAdopt(*child) || index < 0 || index > numChildren())
        return nullptr;
    // The child already counts among numChildren, so the end position is clamped: with 3 children,
    // addChild passes 3 and the child moves to index 2.
    if (child->parent() == this)
        return setChildIndex(child.get(), std::min(index, numChildren() - 1)) ? child : nullptr;
    if (child->parent())
        child->parent()->removeChild(child.get());
    // A "removed" listener may have placed the child somewhere else already.
    if (child->parent() || index > numChildren())
        return nullptr;
    // The list and the parent pointer change together before any listener runs, so "added" can
    // bubble through this container.
    children_.insert(children_.begin() + index, child);
    child->setParent(this);
    SceneRevision::bump();
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // An "added" listener may have moved or removed the child, in which case this call no longer
    // speaks for it.
    if (const Stage* s = stage(); s && child->parent() == this)
        notifySubtree(*child, Event::ADDED_TO_STAGE, s);
    return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObject* child) {
    int index = getChildIndex(child);
    return index < 0 ? nullptr : removeChildAt(index);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    DisplayObjectPtr child = getChildAt(index);
    if (!child)
        return nullptr;
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    // notifySubtree skips nodes that are off the stage, so this has to run before the child is
    // detached. The same goes for the focus check, which climbs parent pointers.
    if (Stage* s = stage(); s && child->parent() == this) {
        notifySubtree(*child, Event::REMOVED_FROM_STAGE, s);
        s->dropFocusWithin(*child);
    }
    // Listeners may have reordered the list, so index can be stale. If one of them already took
    // the child out, only the return value is left to deliver.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return child;
    children_.erase(it);
    child->setParent(nullptr);
    SceneRevision::bump();
    return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
    beginIndex = std::max(beginIndex, 0);
    // With 5 children, 1 to 3 gives min(3, 4) - 1 + 1 = 3 removals, all at index 1 because the
    // rest shift down. The default INT_MAX is cut to the last index before the 1 is added, so it
    // can't overflow.
    int count = std::min(endIndex, numChildren() - 1) - beginIndex + 1;
    for (int i = 0; i < count && beginIndex < numChildren(); ++i)
        removeChildAt(beginIndex);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren())
        return nullptr;
    return children_[index];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const QString& name) const {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const DisplayObjectPtr& c) { return c->name() == name; });
    return it == children_.end() ? nullptr : *it;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const DisplayObjectPtr& c) { return c.get() == child; });
    return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

bool DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0 || index < 0 || index >= numChildren())
        return false;
    if (from == index)
        return true;
    DisplayObjectPtr moved = children_[from];
    children_.erase(children_.begin() + from);
    // index is the final position, counted after the erase: moving A to 2 in A B C D leaves B C D,
    // then gives B C A D.
    children_.insert(children_.begin() + index, std::move(moved));
    SceneRevision::bump();
    return true;
}

bool DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0)
        return false;
    std::swap(children_[ia], children_[ib]);
    SceneRevision::bump();
    return true;
}

bool DisplayObjectContainer::contains(const DisplayObject* node) const {
    // Climbs from node to the root, so the cost is its depth rather than the size of this subtree;
    // null gives false.
    for (; node; node = node->parent())
        if (node == this)
            return true;
    return false;
}

void DisplayObjectContainer::notifySubtree(DisplayObject& node, const QString& type, const Stage* stage) {
    std::vector<std::weak_ptr<DisplayObject>> subtree;
    collectSubtree(node, subtree);
    // The list was taken before the first dispatch, so each node is checked just before its own
    // event: one destroyed or moved off this stage by an earlier listener gets none.
    for (const auto& weak : subtree) {
        auto target = weak.lock();
        if (target && target->stage() == stage) {
            Event event(type);
            target->dispatchEvent(event);
        }
    }
}

Rect DisplayObjectContainer::subtreeBounds(const Matrix& toSpace) const {
    Rect bounds = toSpace.transformRect(contentBounds());
    // The child's own matrix applies first, then the way from this container to the target space.
    for (const auto& child : children_)
        bounds = bounds.united(child->subtreeBounds(child->matrix() * toSpace));
    return maskedBounds(bounds, toSpace);
}

bool DisplayObjectContainer::hitsShape(Point global, bool honourVisibility) const {
    if (!hitEligible(global, honourVisibility))
        return false;
    if (hitTestContent(globalToLocal(global)))
        return true;
    return std::any_of(children_.begin(), children_.end(),
                       [&](const DisplayObjectPtr& c) { return c->hitsShape(global, honourVisibility); });
}

DisplayObject::PointerHit DisplayObjectContainer::pointerHit(Point global) const {
    // Neither flag: the whole subtree lets the pointer through.
    if (!hitEligible(global, true) || (!mouseChildren_ && !mouseEnabled()))
        return {};
    // Content that is no target itself (a shape, a label that takes no input) counts for the nearest
    // container that takes input, here or further up.
    InteractiveObject* owner = mouseEnabled() ? self() : nullptr;
    if (!mouseChildren_)
        return hitsShape(global, true) ? PointerHit{true, owner} : PointerHit{};
    // Goes from the topmost child down, since the last one is painted on top. A child's target
    // ends the search at once.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        PointerHit hit = (*it)->pointerHit(global);
        if (hit.target)
            return hit;
        // A hit without a target still blocks what lies beneath it. If this container takes no
        // input either, owner is null and the hit passes up for an ancestor to claim.
        if (hit.hit)
            return {true, owner};
    }
    if (hitTestContent(globalToLocal(global)))
        return {true, owner};
    return {};
}

} // namespace rt
