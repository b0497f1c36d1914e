#include "app/tools/materialtool/materials/FurMaterial.h"

namespace velmora::tools::materialtool::materials {

void FurMaterial::stylePattern(const Style&) {}

// Points out of reach, which stroke leaves out, would only set the style again, which draws nothing.
void FurMaterial::link(double x, double y, const Link& l, const Style& style) {
    LinkingMaterial::stylePattern(style);
    if (getPseudoRandom(x + y + 7 * l.i) > l.d / 2000)
        line(x + 0.5 * l.dx, y + 0.5 * l.dy, x - 0.5 * l.dx, y - 0.5 * l.dy);
}

} // namespace velmora::tools::materialtool::materials
