/*
 * Paints live strokes with the material tool and replays them, checking the filed points, the
 * options and the pixels. A press files a head and two points, and a movement adds up to five
 * more, which the material turns into a pattern that can depend on earlier points. Replay
 * therefore needs the same points in the same order to give the same lines. Options belong to the
 * tool type and the active material to the owner, so tests set both before the press.
 */
#include "app/tools/LiveToolTest.h"

#include "app/tools/materialtool/MaterialTool.h"
#include "app/utils/AppTimer.h"
#include "app/utils/configreader/datalayer/DataStorage.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

using velmora::tools::Impact;
using velmora::tools::ToolClass;
using velmora::tools::materialtool::MaterialTool;
using velmora::utils::configreader::datalayer::DataStorage;

namespace {

const char* const kIds[] = {"web", "fur", "grid", "circles", "sketchy", "longfur"};

class MaterialToolTest : public velmora::testing::LiveToolTest {
protected:
    MaterialToolTest() : LiveToolTest(400, 200) {}

    void choose(const QString& id) {
        owner->material = std::make_shared<DataStorage>(rt::Record{{"id", id}});
    }
    static void setOption(const char* name, rt::Value value) {
        MaterialTool::type().optionsHolder().set(name, std::move(value));
    }

    std::shared_ptr<MaterialTool> press(rt::Point at) {
        // With an empty record the tool takes its settings from the shared options and the owner;
        // a replay passes the head record instead.
        auto tool = std::dynamic_pointer_cast<MaterialTool>(MaterialTool::type().create(nullptr, {}));
        LiveToolTest::press(*tool, at);
        return tool;
    }
    // Ends the stroke and gives the filed impact.
    Impact release(const std::shared_ptr<MaterialTool>& tool) {
        LiveToolTest::release();
        EXPECT_FALSE(tool->isDrawing());
        EXPECT_EQ(tool->materialSprite(), nullptr);
        EXPECT_EQ(owner->layer()->numChildren(), 1) << "only the raster's own node is left";
        return filed(*tool);
    }
    Impact draw(const std::vector<rt::Point>& path) {
        auto tool = press(path.front());
        for (std::size_t i = 1; i < path.size(); ++i)
            moveTo(path[i]);
        return release(tool);
    }
    // Draws the window [start, finish] of impact through a fresh replay instance, as the history does.
    void replay(const Impact& impact, double start) {
        auto tool = MaterialTool::type().create(nullptr, impact.front());
        // The impact stays whole even when start lies inside the stroke: the window limits what is
        // painted, while the earlier records remain available for the material to link with.
        tool->applyImpact(impact, owner.get(), owner->layer().get(),
                          {start, impact.back().get("t").toNumber()});
        tool->cancelImpact();
        tool->resetSession();
        tool->destroy();
    }
    void replay(const Impact& impact) { replay(impact, impact.front().get("t").toNumber()); }

    // The default of 1 skips the head; 3 also skips the two points of the press, leaving those of
    // the movements.
    static std::vector<rt::Point> positions(const Impact& impact, std::size_t from = 1) {
        std::vector<rt::Point> r;
        for (std::size_t i = from; i < impact.size(); ++i) {
            const auto p = impact[i].get("p").record();
            r.push_back({p->get("x").toNumber(), p->get("y").toNumber()});
        }
        return r;
    }
    // A wandering path of n positions from a fixed seed, with moves of 0 to 14 pixels.
    static std::vector<rt::Point> wander(int n, unsigned seed) {
        std::vector<rt::Point> path;
        rt::Point at{200, 100};
        for (int i = 0; i < n; ++i) {
            seed = seed * 1103515245u + 12345u;
            // The casts come before the subtractions, because an unsigned remainder below 14 would
            // wrap round to a huge number. x changes by -14 to 14 and y by -11 to 11, and the
            // clamp keeps the path 5 px inside the canvas.
            at = {std::clamp(at.x + int((seed >> 16) % 29) - 14, 5.0, 395.0),
                  std::clamp(at.y + int((seed >> 8) % 23) - 11, 5.0, 195.0)};
            path.push_back(at);
        }
        return path;
    }
};

} // namespace

TEST_F(MaterialToolTest, PressWithoutMovementStrokesTwiceAtThePress) {
    choose("grid");
    setOption("size", 0.3);
    setOption("intensity", 0.8);
    setOption("color", 0x3366CCu);
    auto tool = press({120, 80});
    ASSERT_NE(tool->material(), nullptr);
    EXPECT_EQ(tool->material()->id(), "grid");
    EXPECT_EQ(tool->material()->points().size(), 2u) << "stroked twice at the press";
    EXPECT_EQ(owner->layer()->numChildren(), 2) << "the drawing surface is on the layer";
    EXPECT_TRUE(tool->materialSprite()->g().empty()) << "emptied after every point";
    const Impact impact = release(tool);
    ASSERT_EQ(impact.size(), 3u);
    EXPECT_EQ(positions(impact), (std::vector<rt::Point>{{120, 80}, {120, 80}}));
    const rt::Record& head = impact.front();
    EXPECT_EQ(head.get("impact").toText(), "material");
    EXPECT_EQ(head.get("m").toText(), "grid");
    EXPECT_DOUBLE_EQ(head.get("size").toNumber(), 3) << "ten times the size option";
    EXPECT_DOUBLE_EQ(head.get("intensity").toNumber(), 0.8);
    EXPECT_EQ(head.get("color").toNumber(), 0x3366CC);
    // (100, 100) is the grid node nearest to the press at (120, 80), and the loops start from
    // there.
    EXPECT_NE(owner->raster().getPixel(100, 100), 0xFFFFFFu) << "grid loops leave the nearest node";
}

TEST_F(MaterialToolTest, MovementsAddUpToFivePointsAtWholePixelStepsAndNeverTheirEnd) {
    // The distance is cut to whole pixels and split into at most five equal steps, beginning at
    // the old position. A move of 7.9 px counts as 7, so the step is 7 / 5 = 1.4. The direction is
    // also divided by 7, which stretches each step by 7.9 / 7: the last point lies at 5.6 * 7.9 /
    // 7 = 6.32 px, short of the end.
    const struct {
        rt::Point to;
        std::vector<double> steps;
        const char* what;
    } cases[] = {
        {{103, 50}, {0, 1, 2}, "3 px: one point per whole pixel"},
        {{150, 50}, {0, 10, 20, 30, 40}, "50 px: five points 10 px apart"},
        {{107.9, 50}, {0, 1.4, 2.8, 4.2, 5.6}, "7.9 px counts as 7: steps of 1.4"},
        {{103, 54}, {0, 1, 2, 3, 4}, "5 px on a slant"},
        {{100.6, 50.6}, {}, "less than a pixel: none"},
    };
    for (const auto& c : cases) {
        auto tool = press({100, 50});
        const double before = velmora::utils::AppTimer::counter();
        moveTo(c.to);
        EXPECT_EQ(velmora::utils::AppTimer::counter(), before + 1) << c.what << ": one reading per movement";
        const Impact impact = release(tool);
        ASSERT_EQ(impact.size(), 3 + c.steps.size()) << c.what;
        const double length = std::floor(rt::Point::distance({100, 50}, c.to));
        const std::vector<rt::Point> added = positions(impact, 3);
        for (std::size_t i = 0; i < added.size(); ++i) {
            EXPECT_NEAR(added[i].x, 100 + c.steps[i] * (c.to.x - 100) / length, 1e-12) << c.what;
            EXPECT_NEAR(added[i].y, 50 + c.steps[i] * (c.to.y - 50) / length, 1e-12) << c.what;
            // The points of one movement share a single time, so a window of time takes in all of
            // them or none.
            EXPECT_EQ(impact[3 + i].get("t").toNumber(), impact[3].get("t").toNumber()) << c.what;
        }
        if (!c.steps.empty()) {
            EXPECT_GT(impact.back().get("t").toNumber(), impact[2].get("t").toNumber()) << c.what;
        }
    }
}

TEST_F(MaterialToolTest, ReplayDrawsTheLivePixelsOfEveryMaterial) {
    setOption("color", 0x2080C0u);
    setOption("intensity", 0.7);
    setOption("size", 0.4);
    for (const char* id : kIds) {
        owner->layer()->clear();
        choose("web");
        draw(wander(15, 7)); // something to draw over
        const auto before = owner->raster().clone();
        choose(id);
        const Impact impact = draw(wander(40, 99));
        const auto live = owner->raster().clone();
        owner->layer()->setBitmap(before->clone());
        choose("fur"); // replay never reads current settings
        // When the case is fur itself, the choice above changes nothing, and only the red colour
        // can betray a replay that reads current settings.
        setOption("color", 0xFF0000u);
        replay(impact);
        setOption("color", 0x2080C0u);
        EXPECT_TRUE(owner->raster().equals(*live)) << id;
        EXPECT_FALSE(before->equals(*live)) << id;
    }
}

// A window that begins inside a stroke, as after a snapshot that holds the stroke's first part:
// the material still knows the points before it and links with them as it did live.
TEST_F(MaterialToolTest, ReplayFromInsideAStrokeLinksWithItsEarlierPoints) {
    for (const char* id : kIds) {
        owner->layer()->clear();
        choose(id);
        const std::vector<rt::Point> path = wander(30, 5);
        auto tool = press(path.front());
        std::shared_ptr<rt::Raster> middle;
        double middleTime = 0;
        for (std::size_t i = 1; i < path.size(); ++i) {
            moveTo(path[i]);
            if (i == 15) {
                middle = owner->raster().clone();
                middleTime = tool->impactData().back().get("t").toNumber();
            }
        }
        const Impact impact = release(tool);
        const auto live = owner->raster().clone();
        owner->layer()->setBitmap(middle->clone());
        // The timer goes up by one for a movement, so half a unit past the last painted record
        // begins the window before the next movement. Starting at middleTime itself would take in
        // points that the middle picture already shows.
        replay(impact, middleTime + 0.5);
        EXPECT_TRUE(owner->raster().equals(*live)) << id;
    }
}

TEST_F(MaterialToolTest, SizeWidensTheMainSegmentOfWebButLeavesGridAndCirclesAlone) {
    const struct {
        const char* id;
        bool changes;
    } cases[] = {{"web", true}, {"grid", false}, {"circles", false}};
    for (const auto& c : cases) {
        choose(c.id);
        std::vector<std::shared_ptr<rt::Raster>> pictures;
        for (double size : {0.2, 0.8}) {
            // Path and material stay the same and the layer is emptied, so the size option is the
            // only thing left that can make the two pictures differ.
            owner->layer()->clear();
            setOption("size", size);
            draw({{50, 50}, {90, 70}, {130, 60}, {170, 100}});
            pictures.push_back(owner->raster().clone());
        }
        EXPECT_EQ(!pictures[0]->equals(*pictures[1]), c.changes) << c.id;
    }
}

TEST_F(MaterialToolTest, MainSegmentIsDrawnAtHalfTheIntensity) {
    choose("web");
    setOption("size", 1);
    setOption("intensity", 0.6);
    // The third position repeats the second and adds no point, since it moves less than a pixel.
    draw({{100, 100.5}, {150, 100.5}, {150, 100.5}});
    // Ten pixels wide about row 100, away from the pattern's one-pixel lines on that row and from
    // where the round ends of neighbouring segments overlap (the press's segments have no length).
    EXPECT_NEAR(int(owner->raster().getPixel(101, 97) & 0xFF), 178, 1) << "white under black at 0.3";
    // One layer at 0.3 leaves 255 * 0.7 = 178.5, two leave 255 * 0.7 * 0.7 = 124.95. Row 97 runs 3
    // px from the axis, where a round end of radius 5 reaches 4 px back from the segment start at
    // x = 110, to 106. Column 108 is inside that overlap and column 101 is not.
    EXPECT_NEAR(int(owner->raster().getPixel(108, 97) & 0xFF), 124, 1) << "two segments overlap";
}

TEST_F(MaterialToolTest, ReplayLeavesTheSharedSizeAsTheUserSetIt) {
    choose("web");
    setOption("size", 0.3);
    setOption("intensity", 0.4);
    const Impact impact = draw({{50, 50}, {80, 60}});
    EXPECT_DOUBLE_EQ(impact.front().get("size").toNumber(), 3);
    // The reset takes the options away from the recorded values, so they can only come back from
    // the head. The head holds the width 3 in pixels, which has to return as the option 0.3.
    ToolClass::resetAllOptions();
    replay(impact);
    EXPECT_DOUBLE_EQ(MaterialTool::type().optionsHolder().get("size").toNumber(), 0.3);
    EXPECT_DOUBLE_EQ(MaterialTool::type().optionsHolder().get("intensity").toNumber(), 0.4);
}

TEST_F(MaterialToolTest, AStrokeWithoutAnActiveMaterialPaintsTheWeb) {
    const std::vector<rt::Point> path = wander(40, 11);
    // This stroke has to come before choose, while the owner still has no material and the head
    // can name none.
    const Impact without = draw(path);
    EXPECT_TRUE(without.front().get("m").isNone());
    const auto unnamed = owner->raster().clone();
    owner->layer()->clear();
    choose("web");
    draw(path);
    EXPECT_TRUE(owner->raster().equals(*unnamed));
}
