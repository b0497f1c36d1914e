/*
 * Draws a bundle of closed curves at the nearest grid node, shaped only by the current point.
 */
#include "app/tools/materialtool/materials/GridMaterial.h"

#include "runtime/render/Graphics.h"

#include <cmath>

namespace velmora::tools::materialtool::materials {

namespace {

constexpr double kCell = 100;
constexpr int kLoops = 50;

} // namespace

double GridMaterial::nearestNode(double v) {
    return std::floor(v / kCell + 0.5) * kCell;
}

void GridMaterial::stroke(double x, double y, double intensity, unsigned color, double size) {
    points_.push_back({x, y});
    const double gx = nearestNode(x);
    const double gy = nearestNode(y);
    // Scales the control point's offset: x = 130 has its node at 100 and ex = -300, so a factor of
    // 0.1 puts the control point on the node and 1 puts it at -170.
    const double ex = (gx - x) * 10;
    const double ey = (gy - y) * 10;
    rt::Graphics& g = context();
    g.lineStyle(size, color, intensity / 15);
    for (int i = 0; i < kLoops; ++i) {
        g.moveTo(gx, gy);
        g.curveTo(x + getPseudoRandom(x + y + 7.0 * i) * ex, y + getPseudoRandom(x + y + 5.0 * i) * ey, gx,
                  gy);
    }
}

void GridMaterial::strokeUndrawn(double x, double y) {
    points_.push_back({x, y});
}

} // namespace velmora::tools::materialtool::materials
