#pragma once

#include "runtime/display/DisplayObject.h"

namespace rt {

// A node that can be the target of pointer, touch, key and focus events.
class InteractiveObject : public DisplayObject {
public:
    // When false the node is never the target of pointer input: its content counts for the nearest
    // ancestor that takes input (a button's label), and children of a container can still be hit.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool enabled) { mouseEnabled_ = enabled; }
    bool doubleClickEnabled() const { return doubleClickEnabled_; }
    void setDoubleClickEnabled(bool enabled) { doubleClickEnabled_ = enabled; }

    // A leaf takes the pointer where its content is hit; one that is not mouseEnabled reports the hit
    // without a target.
    PointerHit pointerHit(Point global) const override;

protected:
    InteractiveObject() = default;

private:
    bool mouseEnabled_ = true;
    bool doubleClickEnabled_ = false;
};

using InteractiveObjectPtr = std::shared_ptr<InteractiveObject>;

} // namespace rt
