/*
 * Draws each link shortened at both ends.
 */
#include "app/tools/materialtool/materials/SketchyMaterial.h"

namespace velmora::tools::materialtool::materials {

void SketchyMaterial::link(double x, double y, const Link& l, const Style&) {
    // At d = 1000 the value must exceed 0.5; from about 2095 nothing passes, as it never exceeds
    // about 1.0472.
    if (getPseudoRandom(x + y + l.d) > l.d / 2000)
        line(l.current.x + 0.3 * l.dx, l.current.y + 0.3 * l.dy, l.other.x - 0.3 * l.dx,
             l.other.y - 0.3 * l.dy);
}

} // namespace velmora::tools::materialtool::materials
