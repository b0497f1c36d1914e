/*
 * Draws rings whose size follows the distance moved and whose centre snaps to a fixed cell, so
 * successive points in one cell share a centre.
 */
#include "app/tools/materialtool/materials/CirclesMaterial.h"

#include "runtime/render/Graphics.h"

#include <cmath>

namespace velmora::tools::materialtool::materials {

namespace {

constexpr double kCell = 100;

} // namespace

double CirclesMaterial::cellCentre(double v) {
    return std::floor(v / kCell) * kCell + kCell / 2;
}

void CirclesMaterial::stroke(double x, double y, double intensity, unsigned color, double size) {
    const double dx = x - previous().x;
    const double dy = y - previous().y;
    const double r = 2 * std::sqrt(dx * dx + dy * dy);
    const double cx = cellCentre(x);
    const double cy = cellCentre(y);
    // The pseudo-random value stays below 1.05, so n runs from 0 to 10: a sum of 2 gives 0.667 and
    // 6 circles.
    const int n = int(std::floor(getPseudoRandom(x + y + r) * 10));
    rt::Graphics& g = context();
    g.lineStyle(size, color, intensity / 5);
    // With n = 0 the loop draws nothing, so the step is never used.
    const double step = n > 0 ? r / n : 0;
    // Radii shrink from r to one step and never reach zero by counting: r = 60 and n = 6 give 60,
    // 50, down to 10.
    for (int i = 0; i < n; ++i)
        g.drawCircle(cx, cy, (n - i) * step);
    setPrevious(x, y);
}

void CirclesMaterial::strokeUndrawn(double x, double y) {
    setPrevious(x, y);
}

} // namespace velmora::tools::materialtool::materials
