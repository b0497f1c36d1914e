/*
 * Draws whole links, with no preference for nearer points.
 */
#include "app/tools/materialtool/materials/WebMaterial.h"

namespace velmora::tools::materialtool::materials {

void WebMaterial::link(double x, double y, const Link& l, const Style&) {
    // Values end near 1.0472, so only a narrow top band passes.
    if (getPseudoRandom(x + y + l.d + 7 * l.i) > 0.9)
        line(l.current.x, l.current.y, l.other.x, l.other.y);
}

} // namespace velmora::tools::materialtool::materials
