/*
 * Runs the stroke shared by the linking materials and leaves the pattern to link(). The point
 * list, the count and the neighbour grid advance together in both stroke and strokeUndrawn,
 * because an index from the grid is used directly in the point list.
 */
#include "app/tools/materialtool/materials/LinkingMaterial.h"

#include "runtime/render/Graphics.h"

#include <cassert>
#include <cmath>

namespace velmora::tools::materialtool::materials {

// The grid takes a plain distance, hence the root: a limit of 2500 gives a reach of 50.
LinkingMaterial::LinkingMaterial(rt::Graphics& context, double linkBelow)
    : AbstractMaterial(context), linkBelow_(linkBelow), near_(std::sqrt(linkBelow)) {}

void LinkingMaterial::stroke(double x, double y, double intensity, unsigned color, double size) {
    points_.push_back({x, y});
    near_.add(points_.back());
    drawMainSegment(x, y);
    const Style style{intensity, color, size};
    stylePattern(style);
    assert(std::size_t(count_) + 1 == points_.size());
    const Point current = points_[std::size_t(count_)];
    // The current point is already filed, so it comes up as its own candidate with d = 0.
    for (const std::size_t i : near_.candidates(current)) {
        const Point other = points_[i];
        const double dx = other.x - current.x;
        const double dy = other.y - current.y;
        // A NaN distance fails the comparison below and therefore still reaches link().
        const double d = dx * dx + dy * dy;
        // In a dense scribble the grid's cells hold many points out of reach as well.
        if (!(d >= linkBelow_))
            link(x, y, {double(i), current, other, dx, dy, d}, style);
    }
    setPrevious(x, y);
    ++count_;
}

void LinkingMaterial::strokeUndrawn(double x, double y) {
    points_.push_back({x, y});
    near_.add(points_.back());
    setPrevious(x, y);
    ++count_;
}

void LinkingMaterial::stylePattern(const Style& style) {
    context().lineStyle(style.size, style.color, style.intensity / 3);
}

void LinkingMaterial::line(double fromX, double fromY, double toX, double toY) {
    context().moveTo(fromX, fromY);
    context().lineTo(toX, toY);
}

} // namespace velmora::tools::materialtool::materials
