#include "app/tools/materialtool/materials/NeighbourGrid.h"
#include "app/tools/materialtool/materials/FurMaterial.h"
#include "app/tools/materialtool/materials/SketchyMaterial.h"
#include "app/tools/materialtool/materials/WebMaterial.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

using velmora::tools::materialtool::materials::AbstractMaterial;
using velmora::tools::materialtool::materials::FurMaterial;
using velmora::tools::materialtool::materials::NeighbourGrid;
using velmora::tools::materialtool::materials::SketchyMaterial;
using velmora::tools::materialtool::materials::WebMaterial;

namespace {

using Points = std::vector<AbstractMaterial::Point>;

// The squared distance as the materials compute it, from the current point to the other.
double squared(AbstractMaterial::Point current, AbstractMaterial::Point other) {
    const double dx = other.x - current.x;
    const double dy = other.y - current.y;
    return dx * dx + dy * dy;
}

// A wandering finger that comes back over its own path, with jumps.
Points wander() {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> step(-9, 9);
    Points points{{300, 300}};
    for (int i = 1; i < 3000; ++i) {
        const auto last = points.back();
        points.push_back(i % 97 == 0 ? AbstractMaterial::Point{step(random) * 30, step(random) * 30}
                                     : AbstractMaterial::Point{last.x + step(random), last.y + step(random)});
    }
    return points;
}

Points same() {
    return Points(300, AbstractMaterial::Point{50.5, -50.5});
}

// Along a slanted line over cell borders and back over zero.
Points line() {
    Points points;
    for (int i = -400; i < 400; ++i)
        points.push_back({3.1 * i, -1.7 * i});
    return points;
}

// Around each point, others at exactly 50, 44.72 and 63.25 pixels and just inside and outside, at
// the borders of cells 51 pixels wide.
Points atTheReach() {
    Points points;
    const double reaches[] = {50, std::sqrt(2000.0), std::sqrt(4000.0)};
    for (const AbstractMaterial::Point centre : {AbstractMaterial::Point{0, 0}, {51, 51}, {-102, 45.72}})
        for (const double r : reaches)
            for (const double by : {r, std::nextafter(r, 0.0), std::nextafter(r, 100.0)})
                for (const AbstractMaterial::Point p : {AbstractMaterial::Point{centre.x + by, centre.y},
                                                        {centre.x, centre.y - by},
                                                        {centre.x - 0.6 * by, centre.y + 0.8 * by},
                                                        centre})
                    points.push_back(p);
    return points;
}

// Points that no cell holds among filed ones: queries from both kinds.
Points strays() {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {{1, 1},     {nan, 1},       {2e9, 2e9},     {2e9 + 10, 2e9}, {inf, 0},
            {1e9, 1e9}, {1e9 + 1, 1e9}, {1e9 - 1, 1e9}, {3, 4},          {2e9, 2e9}};
}

} // namespace

// Among the candidates of every point, the ones a material would link are exactly those a scan of
// all earlier points and the point itself links, in the order of the scan.
TEST(NeighbourGrid, OffersTheLinkedPointsOfAPlainScanInItsOrder) {
    const struct {
        const char* what;
        Points points;
    } fixtures[] = {{"a wandering finger", wander()},
                    {"all points equal", same()},
                    {"points on a line", line()},
                    {"points at the reach", atTheReach()},
                    {"points too far out to file", strays()}};
    for (const auto& fixture : fixtures)
        for (const double linkBelow :
             {WebMaterial::kLinkBelow, FurMaterial::kLinkBelow, SketchyMaterial::kLinkBelow}) {
            NeighbourGrid grid(std::sqrt(linkBelow));
            const Points& points = fixture.points;
            for (std::size_t k = 0; k < points.size(); ++k) {
                grid.add(points[k]);
                std::vector<std::size_t> scanned, offered;
                for (std::size_t i = 0; i <= k; ++i)
                    if (squared(points[k], points[i]) < linkBelow)
                        scanned.push_back(i);
                const auto& candidates = grid.candidates(points[k]);
                ASSERT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
                for (const std::size_t i : candidates) {
                    ASSERT_LE(i, k);
                    if (squared(points[k], points[i]) < linkBelow)
                        offered.push_back(i);
                }
                ASSERT_EQ(offered, scanned) << fixture.what << ", point " << k << ", below " << linkBelow;
            }
        }
}
