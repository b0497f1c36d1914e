/*
 * Checks brush and eraser strokes by their recorded impact, their pixels and the contents of the
 * stamp cache. Strokes are drawn live through draw, which returns the impact: a head followed by
 * one entry per stamp. Passing that impact to replay must give the same picture again without the
 * live input. Tool options and the brush cache are shared between tools, so the fixture resets
 * both around each test.
 */
#include "app/MediaFolder.h"
#include "app/tools/LiveToolTest.h"

#include "app/tools/brushtool/BrushCache.h"
#include "app/tools/brushtool/BrushTool.h"
#include "app/tools/erasertool/EraserTool.h"

#include <gtest/gtest.h>
#include <set>

using velmora::tools::Impact;
using velmora::tools::ToolClass;
using velmora::tools::brushtool::BrushCache;
using velmora::tools::brushtool::BrushTool;
using velmora::tools::erasertool::EraserTool;

namespace {

const QString kRound = QStringLiteral("media/brushes/b_01.png");    // mode 1, a hard round tip
const QString kSpun = QStringLiteral("media/brushes/b_05.png");     // mode 2
const QString kFollower = QStringLiteral("media/brushes/b_10.png"); // mode 3, elongated

class BrushToolTest : public velmora::testing::LiveToolTest {
protected:
    BrushToolTest() : LiveToolTest(400, 200) {}

    // The cache is static and outlives a tool, so stamps left by an earlier test would falsify the
    // checks on holdsStamp and stampCount.
    void SetUp() override {
        BrushCache::clear();
        LiveToolTest::SetUp();
    }
    void TearDown() override {
        LiveToolTest::TearDown();
        BrushCache::clear();
    }

    // Carries just the tip and its mode; size, colour and intensity are left to the shared
    // options, which is why tests set those before drawing.
    static rt::Record brush(const QString& url, int mode) { return {{"url", url}, {"br", mode}}; }

    // Presses at the first position, moves through the others and releases; gives the filed impact.
    Impact draw(ToolClass& type, const rt::Record& custom, const std::vector<rt::Point>& path) {
        // The eraser is drawn through here as well, so the cast relies on EraserTool being a
        // BrushTool; for an unrelated type it would give null.
        auto tool = std::dynamic_pointer_cast<BrushTool>(type.create(nullptr, custom));
        const Impact impact = drag(*tool, path);
        EXPECT_FALSE(tool->isDrawing());
        return impact;
    }
    // Draws impact through a fresh replay instance of type, as the history does.
    void replay(ToolClass& type, const Impact& impact) {
        // The head alone configures the new tool, and the range from the first to the last time
        // covers the whole impact. The impact must not be empty.
        auto tool = type.create(nullptr, impact.front());
        tool->applyImpact(impact, owner.get(), owner->layer().get(),
                          {impact.front().get("t").toNumber(), impact.back().get("t").toNumber()});
    }
    static std::vector<int> steps(const Impact& impact) {
        std::vector<int> r;
        // Entry 0 is the head, which has no step of its own, so counting starts at 1.
        for (std::size_t i = 1; i < impact.size(); ++i)
            r.push_back(impact[i].get("r").toInt());
        return r;
    }
    // A wandering path of n positions from a fixed seed.
    static std::vector<rt::Point> wander(int n, unsigned seed) {
        std::vector<rt::Point> path;
        for (int i = 0; i < n; ++i) {
            // Unsigned arithmetic wraps, so a seed gives the same path on every run. The jitter of
            // 0 to 8 px exceeds the advance of 4.5 px, so x sometimes runs backwards. With the 60
            // positions used at most, x stays below 294 and y between 30 and 94, well inside the
            // canvas.
            seed = seed * 1103515245u + 12345u;
            path.push_back({20 + i * 4.5 + (seed >> 16) % 9, 60 + 30 * std::sin(i * 0.3) + (seed >> 8) % 5});
        }
        return path;
    }

    // As a member it exists before SetUp runs and is still there while TearDown clears the cache.
    velmora::testing::MediaFolder media_;
};

} // namespace

// A point records the top left corner of its stamp, not the pointer, hence the half width and half
// height taken off the press. The two pixels probe the middle of the stamp and a place one full
// width to the right, beyond its edge.
TEST_F(BrushToolTest, PressWithoutMovementPlacesOneCentredStamp) {
    const Impact impact = draw(BrushTool::type(), brush(kRound, 1), {{100, 50}});
    ASSERT_EQ(impact.size(), 2u);
    const auto stamp = BrushCache::stamp({kRound, 0.7, 1, 0, 0});
    const auto p = impact[1].get("p").record();
    EXPECT_DOUBLE_EQ(p->get("x").toNumber(), 100 - stamp->width() / 2.0);
    EXPECT_DOUBLE_EQ(p->get("y").toNumber(), 50 - stamp->height() / 2.0);
    EXPECT_EQ(owner->raster().getPixel(100, 50), 0x000000u);
    EXPECT_EQ(owner->raster().getPixel(100 + stamp->width(), 50), 0xFFFFFFu);
    const rt::Record& head = impact.front();
    EXPECT_EQ(head.get("impact").toText(), "brush");
    EXPECT_EQ(head.get("url").toText(), kRound);
    EXPECT_DOUBLE_EQ(head.get("size").toNumber(), 0.7);
    EXPECT_EQ(head.get("br").toInt(), 1);
    EXPECT_TRUE(head.get("bt").record() && head.get("bt").record()->empty());
}

TEST_F(BrushToolTest, FollowingModeTurnsStampsByTheDirectionOfLongMoves) {
    struct Case {
        const char* move;
        rt::Point to;
        int step;
    };
    // The moves to the right give 0 at either length, so the two diagonals are what tells long
    // from short: 56.6 px turns the stamp to step 5, while 8.5 px in the same direction leaves it
    // at 0. The press itself has no direction and is always 0 here.
    const Case cases[] = {
        {"10 px right", {110, 100}, 0},
        {"60 px right", {160, 100}, 0},
        {"60 px down", {100, 160}, 9},
        {"60 px up", {100, 40}, 9},
        {"45 degrees down-right", {140, 140}, 5},
        {"8 px at 45 degrees", {106, 106}, 0},
    };
    for (const Case& c : cases) {
        const Impact impact = draw(BrushTool::type(), brush(kFollower, 3), {{100, 100}, c.to});
        EXPECT_EQ(steps(impact), (std::vector<int>{0, c.step})) << c.move;
    }
}

TEST_F(BrushToolTest, StepsAreTheDirectionInTenDegreeStepsModulo180) {
    struct Case {
        rt::Point move;
        int step;
    };
    // 38.7 degrees is 3.87 steps; 45 rounds up to 5; 135 to 14; 180 is 18, so 0; -174.9 is -17.49,
    // so -17 and 1.
    const Case cases[] = {{{50, 0}, 0},  {{50, 40}, 4}, {{50, 50}, 5},   {{0, 50}, 9}, {{-50, 50}, 14},
                          {{-50, 0}, 0}, {{0, -50}, 9}, {{-100, -9}, 1}, {{50, -4}, 0}};
    // Starting away from the origin proves that the difference of the points counts, not their
    // position. Straight up is -90 degrees, so -9, which becomes 9 like straight down. Mode 1
    // ignores the direction.
    for (const Case& c : cases) {
        EXPECT_EQ(BrushTool::rotationStep(3, {7, 7}, rt::Point{7, 7} + c.move), c.step)
            << c.move.x << ", " << c.move.y;
        EXPECT_EQ(BrushTool::rotationStep(1, {7, 7}, rt::Point{7, 7} + c.move), 0);
    }
}

TEST_F(BrushToolTest, ReplayDrawsTheLivePixelsForEveryModeAndTheEraser) {
    struct Case {
        const char* name;
        ToolClass& type;
        rt::Record custom;
    };
    const Case cases[] = {
        {"fixed", BrushTool::type(), brush(kRound, 1)},
        {"random", BrushTool::type(), brush(kSpun, 2)},
        {"following", BrushTool::type(), brush(kFollower, 3)},
        {"eraser", EraserTool::type(), brush(kSpun, 2)},
    };
    BrushTool::type().optionsHolder().set("color", 0x2080C0u);
    BrushTool::type().optionsHolder().set("intensity", 0.6);
    BrushTool::type().optionsHolder().set("size", 0.45);
    for (const Case& c : cases) {
        owner->layer()->clear();
        draw(BrushTool::type(), brush(kRound, 1), wander(40, 7)); // something for the eraser to take away
        // A copy, because the strokes that follow change the raster in place.
        const auto before = owner->raster().clone();
        const Impact impact = draw(c.type, c.custom, wander(60, 99));
        // The head and one point for each of the 60 positions.
        ASSERT_EQ(impact.size(), 61u) << c.name;
        const auto live = owner->raster().clone();
        // Replay starts from the same picture as the live stroke. It draws into a second copy,
        // since before is compared once more at the end.
        owner->layer()->setBitmap(before->clone());
        BrushTool::type().optionsHolder().set("color", 0xFF0000u); // replay never reads current settings
        replay(c.type, impact);
        BrushTool::type().optionsHolder().set("color", 0x2080C0u);
        EXPECT_TRUE(owner->raster().equals(*live)) << c.name;
        // Without a visible change the comparison above would pass even if neither route drew.
        EXPECT_FALSE(before->equals(*live)) << c.name;
    }
}

// The steps themselves are left open; 18 steps of ten degrees make the half turn, so 0 to 17 is
// the full range.
TEST_F(BrushToolTest, RandomStepsAreRecordedAndVary) {
    const std::vector<int> r = steps(draw(BrushTool::type(), brush(kSpun, 2), wander(60, 3)));
    EXPECT_GT(std::set<int>(r.begin(), r.end()).size(), 5u);
    EXPECT_TRUE(std::all_of(r.begin(), r.end(), [](int s) { return s >= 0 && s < 18; }));
}

TEST_F(BrushToolTest, TwoHalfStrengthStampsLeaveAQuarterOfWhite) {
    // Each stamp of black halves what is there: 255 becomes about 128, then about 64. Equal red
    // and blue show that the result stays grey.
    BrushTool::type().optionsHolder().set("intensity", 0.5);
    draw(BrushTool::type(), brush(kRound, 1), {{100, 100}});
    EXPECT_NEAR(int(owner->raster().getPixel(100, 100) & 0xFF), 128, 1);
    draw(BrushTool::type(), brush(kRound, 1), {{100, 100}});
    const unsigned twice = owner->raster().getPixel(100, 100);
    EXPECT_NEAR(int(twice & 0xFF), 64, 1);
    EXPECT_EQ(twice & 0xFF, (twice >> 16) & 0xFF);
}

TEST_F(BrushToolTest, ReplayOfAnEarlierBrushReadsItsTipAgain) {
    const Impact a = draw(BrushTool::type(), brush(kRound, 1), {{50, 50}, {80, 50}});
    const auto tipA = BrushTool::getOriginalBrush(kRound);
    const velmora::tools::brushtool::StampKey keyA{kRound, 0.7, 1, 0, 0};
    // The cache keeps the stamps of one tip at a time. Drawing with the follower drops this stamp,
    // and the replay must bring it back. Both points of the first stroke share it, so the count
    // ends at 1.
    ASSERT_TRUE(BrushCache::holdsStamp(keyA));
    draw(BrushTool::type(), brush(kFollower, 3), {{50, 120}, {150, 120}});
    EXPECT_FALSE(BrushCache::holdsStamp(keyA));
    replay(BrushTool::type(), a);
    EXPECT_TRUE(BrushCache::holdsStamp(keyA));
    EXPECT_EQ(BrushCache::stampCount(), 1u) << "the follower's stamps went with its tip";
    EXPECT_NE(BrushTool::getOriginalBrush(kRound), tipA) << "read from the file again";
}

TEST_F(BrushToolTest, ReplaySetsTheSharedOptionsToTheRecordedOnes) {
    BrushTool::type().optionsHolder().set("intensity", 0.3);
    BrushTool::type().optionsHolder().set("size", 0.2);
    const Impact impact = draw(BrushTool::type(), brush(kRound, 1), {{50, 50}});
    // Without this reset the options would still hold 0.3 and 0.2 from the live stroke, and the
    // checks would pass whatever the replay did.
    ToolClass::resetAllOptions();
    replay(BrushTool::type(), impact);
    EXPECT_DOUBLE_EQ(BrushTool::type().optionsHolder().get("intensity").toNumber(), 0.3);
    EXPECT_DOUBLE_EQ(BrushTool::type().optionsHolder().get("size").toNumber(), 0.2);
}

TEST_F(BrushToolTest, MissingTipLeavesTheToolReadyWithoutStamps) {
    auto tool = std::make_shared<BrushTool>(nullptr, brush("media/brushes/missing.png", 1));
    EXPECT_TRUE(tool->ready());
    // Pressed by hand instead of through draw, because the impact is inspected while the stroke is
    // still open. Its one entry is the head.
    press(*tool, {10, 10});
    moveTo({30, 10});
    EXPECT_EQ(tool->impactData().size(), 1u) << "no points without stamps";
    EXPECT_TRUE(owner->raster().equals(rt::Raster(400, 200, false)));
    tool->end();
}

TEST_F(BrushToolTest, EraserIsAlwaysWhite) {
    // A colour set beforehand, the constructor and setColor all have to end in white, and the
    // shared option is overwritten with white too.
    EraserTool::type().optionsHolder().set("color", 0x123456u);
    EraserTool eraser(nullptr, brush(kRound, 1));
    EXPECT_EQ(eraser.color(), 0xFFFFFFu);
    eraser.setColor(0xFF0000);
    EXPECT_EQ(eraser.color(), 0xFFFFFFu);
    EXPECT_EQ(EraserTool::type().optionsHolder().get("color").toNumber(), 0xFFFFFF);
    EXPECT_EQ(eraser.abstractToolOptions().get("class").toText(), "eraser");
}
