#pragma once

#include "runtime/display/InteractiveObject.h"

#include <climits>
#include <vector>

namespace rt {

// A node with an ordered list of children, the last painted on top. It owns its children.
//
// Adding: a child of another parent leaves it first ("removed", "removedFromStage"); then it gets
// "added" (bubbling) and, when this container is on the stage, every node of its subtree gets
// "addedToStage", parents before children. Removing sends "removed" (bubbling) and, from the stage,
// "removedFromStage" to the subtree while the child is still attached; then it is detached. Keyboard
// focus inside a subtree leaving the stage is dropped. Invalid calls (a null child, an index out of
// range, a node that is not a child, adding an ancestor) do nothing and return null or false.
class DisplayObjectContainer : public InteractiveObject {
public:
    ~DisplayObjectContainer() override;

    // Adds child on top and returns it.
    template <class T> std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        return addChildAt(child, numChildren()) ? child : nullptr;
    }
    // Inserts child at index (0 is the bottom); a child of this container only changes its index.
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    // Removes child and returns it (the caller may keep it alive).
    DisplayObjectPtr removeChild(const DisplayObject* child);
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }
    // Removes the child at index and returns it; null for an index out of range.
    DisplayObjectPtr removeChildAt(int index);
    // Removes the children from beginIndex to endIndex, both included.
    void removeChildren(int beginIndex = 0, int endIndex = INT_MAX);

    int numChildren() const { return static_cast<int>(children_.size()); }
    // A copy of the list, bottom first: removing children while walking it misses none.
    std::vector<DisplayObjectPtr> children() const { return children_; }
    // Null for an index out of range.
    DisplayObjectPtr getChildAt(int index) const;
    // The first child with this name, or null.
    DisplayObjectPtr getChildByName(const QString& name) const;
    // -1 when node is not a child.
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const DisplayObjectPtr& child) const { return getChildIndex(child.get()); }
    // Moves a child to index (0..numChildren - 1); false when it is no child or the index is out of range.
    bool setChildIndex(const DisplayObject* child, int index);
    bool setChildIndex(const DisplayObjectPtr& child, int index) { return setChildIndex(child.get(), index); }
    // Exchanges the places of two children; false when either is no child.
    bool swapChildren(const DisplayObject* a, const DisplayObject* b);
    // Whether node is this container or one of its descendants.
    bool contains(const DisplayObject* node) const;
    bool contains(const DisplayObjectPtr& node) const { return contains(node.get()); }

    // When false the container takes the pointer for its whole subtree.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool enabled) { mouseChildren_ = enabled; }

    PointerHit pointerHit(Point global) const override;

protected:
    DisplayObjectContainer() = default;

    Rect subtreeBounds(const Matrix& toSpace) const override;
    bool hitsShape(Point global, bool honourVisibility) const override;

private:
    // Sends a non-bubbling event to node and its descendants, parents first, to those still on stage.
    static void notifySubtree(DisplayObject& node, const QString& type, const Stage* stage);
    bool canAdopt(const DisplayObject& child) const;
    InteractiveObject* self() const { return const_cast<DisplayObjectContainer*>(this); }

    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
};

using DisplayObjectContainerPtr = std::shared_ptr<DisplayObjectContainer>;

} // namespace rt
