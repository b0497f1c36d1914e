/*
 * Draws each link as a line overshooting both points.
 */
#include "app/tools/materialtool/materials/LongFurMaterial.h"

namespace velmora::tools::materialtool::materials {

void LongFurMaterial::link(double x, double y, const Link& l, const Style&) {
    // With dx = 30, dy = 0 and k = 0.5, the line starts 15 before the current point and ends 16
    // past the other.
    const double k = getPseudoRandom(x + y + l.i);
    if (k > l.d / 4000)
        line(l.current.x - k * l.dx, l.current.y - k * l.dy, l.other.x + k * l.dx + 2 * k,
             l.other.y + k * l.dy + 2 * k);
}

} // namespace velmora::tools::materialtool::materials
