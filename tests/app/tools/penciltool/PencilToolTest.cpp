/*
 * Checks that replaying a recorded pencil stroke gives the same pixels as drawing it did, for
 * windows that end early as well as for the whole stroke. The fixture draws once, keeps the record
 * and the finished raster, and clears the layer so that each test starts blank. A partial window
 * is compared with a fresh replay of the shortened record on a second canvas, the full window with
 * the live raster. Comparing both the bare raster and a picture of the whole layer tells an
 * overlay from pixels already drawn in.
 */
#include "app/tools/LiveToolTest.h"

#include "app/tools/penciltool/PencilTool.h"
#include "runtime/services/Device.h"

#include <gtest/gtest.h>

using velmora::testing::ControllerStandIn;
using velmora::tools::Impact;
using velmora::tools::penciltool::PencilSpriteHolder;
using velmora::tools::penciltool::PencilTool;

namespace {

// A translucent pencil line that crosses itself, drawn live with the mouse on a 200 x 120 document,
// then replayed through windows of its impact into the cleared layer.
class PencilToolTest : public velmora::testing::LiveToolTest {
protected:
    PencilToolTest() : LiveToolTest(200, 120) {}

    // The mouse facts go in before the base set-up and the options after it, but all of them
    // before the stroke, which is drawn with them.
    void SetUp() override {
        savedFacts_ = rt::Device::facts();
        rt::Device::Facts facts = savedFacts_;
        facts.touch = false;
        rt::Device::setFacts(facts);
        LiveToolTest::SetUp();
        PencilTool::type().optionsHolder().set(QStringLiteral("size"), 0.2);
        PencilTool::type().optionsHolder().set(QStringLiteral("intensity"), 0.6);
        PencilTool::type().optionsHolder().set(QStringLiteral("color"), 0x2050A0);
        impact = drawLive({{20, 60}, {60, 20}, {110, 90}, {150, 30}, {90, 30}, {60, 100}, {180, 60}});
        // Cloned before the clear, which blanks the owner's raster; live has to keep the finished
        // pixels.
        live = owner->raster().clone();
        owner->layer()->clear();
    }
    // The facts return last, after the base fixture is down, so that later tests in the process
    // find the original ones.
    void TearDown() override {
        LiveToolTest::TearDown();
        rt::Device::setFacts(savedFacts_);
    }

    Impact drawLive(const std::vector<rt::Point>& path) {
        auto tool = std::make_shared<PencilTool>(nullptr, rt::Record{});
        owner->serveLayer = true;
        return drag(*tool, path);
    }

    // Index 0 is the head, 1 and 2 the press, 3 to 8 the moves, so timeOf(8) is the end of the
    // stroke.
    double timeOf(std::size_t point) const { return impact[point].get("t").toNumber(); }
    double firstTime() const { return impact.front().get("t").toNumber(); }

    // What the layer shows: its raster with the overlay on top.
    std::shared_ptr<rt::Raster> shown() const {
        auto picture = std::make_shared<rt::Raster>(owner->raster().width(), owner->raster().height(), false);
        picture->draw(*owner->layer());
        return picture;
    }
    // The line as far as the window ending at finish reaches, rasterised whole by a replay of the
    // points up to there.
    std::shared_ptr<rt::Raster> lineUpTo(double finish) const {
        // The head passes for every finish from firstTime() on, so partial.front() exists. The
        // last record kept lies inside the window, so this replay counts as complete and its line
        // lands in the raster, not in an overlay.
        Impact partial;
        for (const rt::Record& record : impact)
            if (record.get("t").toNumber() <= finish)
                partial.push_back(record);
        auto canvas = ControllerStandIn::painting(owner->raster().width(), owner->raster().height());
        PencilTool(nullptr, partial.front())
            .applyImpact(partial, canvas.get(), canvas->layer().get(), {firstTime(), finish});
        return canvas->raster().clone();
    }
    int overlays() const {
        int count = 0;
        for (int i = 0; i < owner->layer()->numChildren(); ++i)
            count += std::dynamic_pointer_cast<PencilSpriteHolder>(owner->layer()->getChildAt(i)) != nullptr;
        return count;
    }

    Impact impact;
    std::shared_ptr<rt::Raster> live;

private:
    rt::Device::Facts savedFacts_;
};

} // namespace

TEST_F(PencilToolTest, PartialWindowsShowTheOverlayAndOnlyTheLastPointReachesTheRaster) {
    ASSERT_EQ(impact.size(), 9u) << "head, the press twice, six moves";
    const rt::Raster white(200, 120, false);
    const int children = owner->layer()->numChildren();
    struct Window {
        const char* what;
        double finish;
    };
    // Windows as seeking gives them: each starts at the first time, ends where the position is.
    const Window windows[] = {
        {"ending at the first point", timeOf(1)},   {"ending between two points", timeOf(3) + 0.5},
        {"growing to a later point", timeOf(6)},    {"shrinking back", timeOf(4) + 0.5},
        {"one tick before the end", timeOf(8) - 1},
    };
    // One tool replays all the windows, so each call has to turn the overlay left by the call
    // before into its own, longer or shorter, without adding a second.
    PencilTool replay(nullptr, impact.front());
    for (const Window& window : windows) {
        SCOPED_TRACE(window.what);
        ASSERT_TRUE(
            replay.applyImpact(impact, owner.get(), owner->layer().get(), {firstTime(), window.finish}));
        EXPECT_TRUE(owner->raster().equals(white)) << "the raster is untouched";
        EXPECT_EQ(overlays(), 1);
        const auto line = lineUpTo(window.finish);
        // On a blank line the next comparison would pass without any overlay being drawn.
        ASSERT_FALSE(line->equals(white));
        EXPECT_TRUE(shown()->equals(*line)) << "the overlay is the line so far";
    }

    ASSERT_TRUE(replay.applyImpact(impact, owner.get(), owner->layer().get(), {firstTime(), timeOf(8)}));
    EXPECT_TRUE(owner->raster().equals(*live)) << "the full window rasterises the live line";
    EXPECT_EQ(replay.pencilSprite(), nullptr);
    EXPECT_EQ(owner->layer()->numChildren(), children) << "overlay and clip are gone";
}

TEST_F(PencilToolTest, CancellingAPartialWindowLeavesNothingBehind) {
    const int children = owner->layer()->numChildren();
    PencilTool replay(nullptr, impact.front());
    replay.applyImpact(impact, owner.get(), owner->layer().get(), {firstTime(), timeOf(5)});
    // Makes sure there is an overlay to cancel; otherwise the checks below would prove nothing.
    ASSERT_NE(replay.pencilSprite(), nullptr);
    replay.cancelImpact();
    replay.resetSession();
    replay.destroy();
    EXPECT_EQ(owner->layer()->numChildren(), children);
    EXPECT_TRUE(owner->raster().equals(rt::Raster(200, 120, false)));
    // With no overlay left, the picture of the layer is just its raster.
    EXPECT_TRUE(shown()->equals(owner->raster()));
}
