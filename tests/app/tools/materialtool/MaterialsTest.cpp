/*
 * Checks the patterns of the materials by the bounds of their lines, by painted pixels and by the
 * state they keep between points. Drawing gives a material its own graphics: strokeAt adds the
 * lines of a point, and paint moves them into the picture and empties the graphics. Bounds
 * therefore have to be read between the two calls. Chance in the patterns comes from
 * getPseudoRandom, a pure function, so exact coordinates can be expected.
 */
#include "app/tools/materialtool/materials/AbstractMaterial.h"
#include "app/tools/materialtool/materials/CirclesMaterial.h"
#include "app/tools/materialtool/materials/GridMaterial.h"
#include "runtime/display/Shape.h"
#include "runtime/render/Graphics.h"
#include "runtime/render/Raster.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

using velmora::tools::materialtool::materials::AbstractMaterial;
using velmora::tools::materialtool::materials::CirclesMaterial;
using velmora::tools::materialtool::materials::GridMaterial;

namespace {

// The loops over the materials take their ids from here; one that is not listed escapes them.
const char* const kIds[] = {"web", "fur", "grid", "circles", "sketchy", "longfur"};

// A material drawing into a shape of its own, which is painted into a picture and emptied after
// every point, as the tool does. The tool's main style is not set, so only the pattern shows.
struct Drawing {
    explicit Drawing(const QString& id) : material(AbstractMaterial::create(id, shape->graphics())) {}

    // strokeStart at the first point, then every point stroked and painted.
    void stroke(const std::vector<AbstractMaterial::Point>& points) {
        // The first point is used twice, as the start and as the first point stroked, so a path of
        // one point already makes one full stroke call.
        material->strokeStart(points.front().x, points.front().y);
        for (const auto& p : points) {
            strokeAt(p);
            paint();
        }
    }
    void strokeAt(AbstractMaterial::Point p) { material->stroke(p.x, p.y, 0.5, 0x000000, 0); }
    void paint() {
        picture.draw(*shape, {}, {}, std::nullopt, true);
        // Lines left here would be painted again with the next point and would widen the bounds
        // read after it.
        g().clear();
    }
    rt::Graphics& g() const { return shape->graphics(); }
    // Size and last argument have to match those of picture, or an untouched picture would not
    // compare as equal.
    bool blank() const { return picture.equals(rt::Raster(300, 300, false)); }

    // Must stay declared before material: members are initialised in this order and the
    // constructor takes the graphics from shape. On destruction the material goes first, while its
    // graphics still exist.
    std::shared_ptr<rt::Shape> shape = rt::Shape::create();
    std::unique_ptr<AbstractMaterial> material;
    rt::Raster picture{300, 300, false};
};

void expectBounds(const rt::Rect& bounds, const rt::Rect& expected, const char* what) {
    EXPECT_NEAR(bounds.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(bounds.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(bounds.width, expected.width, 1e-9) << what;
    EXPECT_NEAR(bounds.height, expected.height, 1e-9) << what;
}

// A curl through the middle of the picture.
std::vector<AbstractMaterial::Point> curl() {
    // The radius grows from 20 to 59 px, so the curl keeps between 91 and 209 on both axes.
    // Neighbouring points lie about 5 to 15 px apart, near enough for linking materials to tie
    // them.
    std::vector<AbstractMaterial::Point> points;
    for (int i = 0; i < 40; ++i)
        points.push_back({150 + (20 + i) * std::cos(i * 0.25), 150 + (20 + i) * std::sin(i * 0.25)});
    return points;
}

} // namespace

// The sign is dropped after the remainder, so -100 gives the same as 100. For 10 the remainder is
// 10 - 3 pi = 0.575, a third of which is 0.192. Results reach up to pi / 3, slightly above 1.
TEST(Materials, PseudoRandomIsTheRemainderByPiOverThree) {
    const struct {
        double v, expected;
    } cases[] = {{0, 0},
                 {1, 1.0 / 3},
                 {3, 1.0},
                 {10, 0.19174067974354023},
                 {100, 0.8702092462388045},
                 {-1, 1.0 / 3},
                 {-100, 0.8702092462388045}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AbstractMaterial::getPseudoRandom(c.v), c.expected) << c.v;
}

// Every decision of a material hangs on it, so it must equal the library's remainder bit for bit:
// over many magnitudes, next to multiples of pi where the rounded quotient is off by one, and at the
// ends of the reals.
TEST(Materials, PseudoRandomEqualsTheLibraryRemainderEverywhere) {
    const auto library = [](double v) { return std::abs(std::fmod(v, std::numbers::pi)) / 3; };
    std::vector<double> values{0.0,
                               -0.0,
                               std::numbers::pi,
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::max(),
                               0x1p52,
                               std::nextafter(0x1p52, 0.0)};
    std::mt19937_64 random(11);
    for (int i = 0; i < 100000; ++i) {
        // Powers of two from 2^-10 to 2^59, so that small and large magnitudes are drawn equally
        // often.
        const double magnitude = std::ldexp(1.0, int(random() % 70) - 10);
        values.push_back(std::uniform_real_distribution<double>(-magnitude, magnitude)(random));
        double multiple = std::numbers::pi * double(random() % 100000000);
        // Moves none, one or two representable values off the multiple. There the remainder jumps
        // between almost 0 and almost pi, so a quotient wrong by one shows at once.
        for (int step = int(random() % 3); step > 0; --step)
            multiple = std::nextafter(multiple, random() % 2 ? 0.0 : 1e300);
        values.push_back(multiple);
    }
    for (const double v : values)
        ASSERT_EQ(AbstractMaterial::getPseudoRandom(v), library(v)) << std::hexfloat << v;
    // Kept apart because NaN is unequal to itself and would fail the comparison above even when
    // both sides agree.
    for (const double v :
         {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()})
        EXPECT_TRUE(std::isnan(AbstractMaterial::getPseudoRandom(v)));
}

TEST(Materials, CreateGivesTheNamedMaterialAndTheWebForAnyOtherId) {
    rt::Graphics g;
    for (const char* id : kIds)
        EXPECT_EQ(AbstractMaterial::create(id, g)->id(), id);
    // Ids are matched exactly: another case or a trailing space already falls back to the web.
    for (const char* other : {"", "Web", "stone", "longfur "})
        EXPECT_EQ(AbstractMaterial::create(other, g)->id(), "web") << '"' << other << '"';
}

TEST(Materials, TheSamePointsInTheSameOrderDrawTheSameLines) {
    for (const char* id : kIds) {
        Drawing first(id), second(id);
        first.stroke(curl());
        second.stroke(curl());
        EXPECT_TRUE(first.picture.equals(second.picture)) << id;
        // Two empty pictures would be equal as well, so the material must have drawn something.
        EXPECT_FALSE(first.blank()) << id << " draws something";
    }
}

// Points taken undrawn leave the material as drawn ones do: the points after them draw the same
// lines, and the points, the count and the previous point agree.
TEST(Materials, PointsTakenUndrawnLeaveTheStateOfDrawnOnes) {
    const std::vector<AbstractMaterial::Point> points = curl();
    const std::size_t undrawnPoints = 30;
    for (const char* id : kIds) {
        Drawing drawn(id), undrawn(id);
        for (Drawing* d : {&drawn, &undrawn})
            d->material->strokeStart(points.front().x, points.front().y);
        for (std::size_t i = 0; i < undrawnPoints; ++i) {
            drawn.strokeAt(points[i]);
            // Emptied without painting, so the first 30 points stay out of this picture too, and
            // both end up with the lines of the last ten points.
            drawn.g().clear();
            undrawn.material->strokeUndrawn(points[i].x, points[i].y);
        }
        EXPECT_TRUE(undrawn.blank()) << id;
        // The graphics of undrawn were not emptied before this loop. Lines that strokeUndrawn had
        // wrongly added would be painted with the first point here and spoil the comparison of the
        // pictures.
        for (std::size_t i = undrawnPoints; i < points.size(); ++i)
            for (Drawing* d : {&drawn, &undrawn}) {
                d->strokeAt(points[i]);
                d->paint();
            }
        EXPECT_FALSE(drawn.blank()) << id;
        EXPECT_TRUE(drawn.picture.equals(undrawn.picture)) << id;
        EXPECT_EQ(drawn.material->count(), undrawn.material->count()) << id;
        EXPECT_EQ(drawn.material->points().size(), undrawn.material->points().size()) << id;
        EXPECT_EQ(drawn.material->previous().x, undrawn.material->previous().x) << id;
        EXPECT_EQ(drawn.material->previous().y, undrawn.material->previous().y) << id;
    }
}

// The lines of the second point of a stroke, linked or not with the first; every linking material
// also offers the current point itself, which gives a line of no length (or, for long fur, of 2 k).
TEST(Materials, LinkingMaterialsTieTheCurrentPointToNearPointsByChance) {
    // An unlinked point leaves a box of no size at itself. The hair has half the offset (12, 16)
    // on either side of (112, 116), so it starts at (106, 108). The sketchy link runs from 106 to
    // 114, and the point at 120 widens the box to 14. For long fur the right edge is 110 + 8.85 =
    // 118.85, the left one 100 - 8.85 + 1.77 = 92.92, and the height is 2 k = 1.77.
    const struct {
        const char* id;
        AbstractMaterial::Point second;
        rt::Rect bounds;
        const char* what;
    } cases[] = {
        {"web", {143, 100}, {100, 100, 43, 0}, "43 px, P(2092) = 0.947: linked"},
        {"web", {120, 100}, {120, 100, 0, 0}, "20 px, P(620) = 0.369: not linked"},
        {"web", {152, 100}, {152, 100, 0, 0}, "52 px is too far, though P(2956) = 0.968"},
        {"fur", {112, 116}, {106, 108, 12, 16}, "a hair of 20 px centred on the second point"},
        {"fur", {130, 140}, {130, 140, 0, 0}, "50 px is too far for a hair"},
        {"sketchy", {120, 100}, {106, 100, 14, 0}, "the middle 40 % of the link, and the point"},
        {"longfur",
         {110, 100},
         {92.92030703180359, 100, 25.929309178441926, 1.769923242049103},
         "stretched by k = 0.885 beyond both ends, shifted by 2 k"},
    };
    for (const auto& c : cases) {
        Drawing drawing(c.id);
        // This point is painted and cleared away, so the bounds below cover the lines of the
        // second point alone.
        drawing.stroke({{100, 100}});
        drawing.strokeAt(c.second);
        expectBounds(drawing.g().bounds(), c.bounds, c.what);
        // The count and the stored points grow with every point, whether or not it was linked.
        EXPECT_EQ(drawing.material->count(), 2) << c.what;
        EXPECT_EQ(drawing.material->points().size(), 2u) << c.what;
    }
}

TEST(Materials, GridFansFromTheNearestNodeHalvesUpward) {
    // Nodes lie 100 px apart and a tie goes to the higher one, also below zero: -150 gives -100,
    // where rounding away from zero would give -200.
    EXPECT_EQ(GridMaterial::nearestNode(150), 200);
    EXPECT_EQ(GridMaterial::nearestNode(149.999), 100);
    EXPECT_EQ(GridMaterial::nearestNode(-150), -100);
    Drawing drawing("grid");
    drawing.material->strokeStart(150, 300);
    drawing.strokeAt({150, 300});
    // On the node's row the loops stay on it: from node 200 towards x = 150 + P * 500 and back.
    expectBounds(drawing.g().bounds(), {183.116318161609, 300, 436.0667931187584 - 183.116318161609, 0},
                 "x = 150 belongs to node 200");
    // Unlike the linking materials, the grid does not count its points.
    EXPECT_EQ(drawing.material->count(), 0);
    EXPECT_EQ(drawing.material->points().size(), 1u);
    EXPECT_EQ(drawing.material->previous().x, 150) << "the previous point stays where strokeStart put it";
}

TEST(Materials, GridOnANodeCollapsesOntoIt) {
    Drawing drawing("grid");
    drawing.material->strokeStart(200, 100);
    drawing.strokeAt({200, 100});
    // Read before paint, which empties the graphics.
    expectBounds(drawing.g().bounds(), {200, 100, 0, 0}, "all fifty loops at the node");
    drawing.paint();
    const rt::Raster& picture = drawing.picture;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            if (std::abs(x - 200) > 1 || std::abs(y - 100) > 1) {
                ASSERT_EQ(picture.getPixel(x, y), 0xFFFFFFu) << x << ", " << y;
            }
}

TEST(Materials, CirclesAreConcentricAboutTheCellCentre) {
    // Cells are 100 px wide and start at multiples of 100. -1 belongs to the cell from -100 to 0,
    // so its centre is -50; cutting towards zero would give 50.
    EXPECT_EQ(CirclesMaterial::cellCentre(150), 150);
    EXPECT_EQ(CirclesMaterial::cellCentre(99), 50);
    EXPECT_EQ(CirclesMaterial::cellCentre(-1), -50);
    Drawing drawing("circles");
    drawing.material->strokeStart(110, 40);
    drawing.strokeAt({150, 40});
    // Moved 40 px, so the largest radius is 80; P(270) = 0.988 gives nine circles.
    expectBounds(drawing.g().bounds(), {70, -30, 160, 160}, "x = 150 lies in the cell centred on 150");
    drawing.paint();
    const rt::Raster& picture = drawing.picture;
    int rings = 0;
    // Counts the changes from white to ink, so a ring several pixels wide counts once. The scan
    // starts at the centre and ends at 232, just past the outermost ring at 150 + 80 = 230.
    for (int x = 150; x <= 232; ++x)
        rings += picture.getPixel(x, 50) != 0xFFFFFFu && picture.getPixel(x - 1, 50) == 0xFFFFFFu;
    EXPECT_EQ(rings, 9) << "rings 80 / 9 px apart cross the row through the centre";
    // Here the previous point follows the stroke, whereas the grid leaves it at the start, and no
    // points are stored.
    EXPECT_EQ(drawing.material->previous().x, 150);
    EXPECT_TRUE(drawing.material->points().empty());
}

TEST(Materials, CirclesWithoutRadiusOrCountDrawNothing) {
    // Either factor alone must suffice. The second case does move, by 1.05 px, which gives a
    // radius of 2.1, but 3.15 lies just above pi and its tiny remainder yields no circle.
    const struct {
        AbstractMaterial::Point start, point;
        const char* what;
    } cases[] = {
        {{150, 40}, {150, 40}, "no movement: r = 0"},
        {{0, 0}, {1.05, 0}, "P(3.15) = 0.003: n = 0"},
    };
    for (const auto& c : cases) {
        Drawing drawing("circles");
        drawing.material->strokeStart(c.start.x, c.start.y);
        drawing.strokeAt(c.point);
        drawing.paint();
        EXPECT_TRUE(drawing.blank()) << c.what;
    }
}
