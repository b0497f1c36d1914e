#include "runtime/display/InteractiveObject.h"

namespace rt {

DisplayObject::PointerHit InteractiveObject::pointerHit(Point global) const {
    if (!mouseEnabled_)
        return {};
    PointerHit hit = DisplayObject::pointerHit(global);
    if (hit.hit)
        hit.target = const_cast<InteractiveObject*>(this);
    return hit;
}

} // namespace rt
