/*
 * Names this node as target of the base class's hit when it takes input.
 */
#include "runtime/display/InteractiveObject.h"

namespace rt {

DisplayObject::PointerHit InteractiveObject::pointerHit(Point global) const {
    PointerHit hit = DisplayObject::pointerHit(global);
    if (hit.hit && mouseEnabled_)
        hit.target = const_cast<InteractiveObject*>(this);
    return hit;
}

} // namespace rt
