/*
 * Recolours a display object by building a flat tint and setting it as the object's colour
 * transform.
 */
#include "app/utils/Tint.h"

namespace velmora::utils {

void Tint::apply(rt::DisplayObject& piece, unsigned color) {
    rt::ColorTransform tint;
    tint.setColor(color);
    piece.setColorTransform(tint);
}

} // namespace velmora::utils
