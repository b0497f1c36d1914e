#pragma once

#include "app/tools/materialtool/materials/AbstractMaterial.h"
#include "app/tools/materialtool/materials/NeighbourGrid.h"

#include <cstddef>

namespace velmora::tools::materialtool::materials {

// The materials whose pattern ties the current point to earlier points of the stroke (web, fur,
// sketchy, long fur). Each stroke call:
//  1. appends (x, y) to the points, which makes it points[count], the current point;
//  2. draws the main segment from the previous point in the style in force;
//  3. sets the pattern's style (size, colour, intensity / 3);
//  4. offers every point i, the current one included, to link(), in index order;
//  5. makes (x, y) the previous point and counts itself.
// A material links only points closer than its reach, so step 4 skips the points a neighbour grid
// rules out and those it finds out of reach: a stroke costs time in proportion to its points times
// the points near each one, not to the square of its points.
class LinkingMaterial : public AbstractMaterial {
public:
    void stroke(double x, double y, double intensity, unsigned color, double size) final;
    // Steps 1 and 5, and the point filed in the neighbour grid.
    void strokeUndrawn(double x, double y) final;

protected:
    // linkBelow: the squared distance from which on link() draws nothing for a point.
    LinkingMaterial(rt::Graphics& context, double linkBelow);

    // The arguments of the stroke call.
    struct Style {
        double intensity = 0;
        unsigned color = 0;
        double size = 0;
    };
    // Point i seen from the current point: dx and dy lead from the current point to it, d is the
    // squared distance.
    struct Link {
        double i = 0;
        Point current;
        Point other;
        double dx = 0;
        double dy = 0;
        double d = 0;
    };

    // Step 3; a material that sets its style for every link overrides it with nothing.
    virtual void stylePattern(const Style& style);
    // Step 4 for one point closer than the reach; (x, y) is the point of the stroke call.
    virtual void link(double x, double y, const Link& link, const Style& style) = 0;
    void line(double fromX, double fromY, double toX, double toY);

private:
    double linkBelow_;
    NeighbourGrid near_;
};

} // namespace velmora::tools::materialtool::materials
