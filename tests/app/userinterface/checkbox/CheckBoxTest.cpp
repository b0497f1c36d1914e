/*
 * Follows a check box through its frames and checks that it comes to rest on 1 or 10 when unticked
 * and on 15 or 25 when ticked, the second of each pair being the highlighted one. Hovering and
 * ticking change the frame it heads for, and it moves one frame per display frame, so the tests
 * can compare whole runs of frames. The last test renders the four rest frames and samples their
 * colours.
 */
#include "app/userinterface/checkbox/CheckBox.h"
#include "runtime/display/Sprite.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/time/Clock.h"

#include "Pictures.h"

#include <gtest/gtest.h>
#include <vector>

namespace velmora::userinterface::checkbox {

namespace {

// A check box at (100, 100) on a headless stage; its touch area is 44 x 44.
struct Box : ::testing::Test {
    Box() {
        rt::Clock::reset();
        box->setX(100);
        box->setY(100);
        host.stage().addChild(box);
    }
    // The frames the box stands on after each of the next n display frames.
    std::vector<int> frames(int n) {
        // Each frame is read after the step, so the starting frame is not in the result: a box on
        // 1 that plays to 10 gives 2 to 10.
        std::vector<int> seen;
        for (int i = 0; i < n; ++i) {
            host.frames(1);
            seen.push_back(box->currentFrame());
        }
        return seen;
    }
    // Both ends are included and the count runs either way, so range(24, 15) gives ten falling
    // values.
    static std::vector<int> range(int from, int to) {
        std::vector<int> out;
        for (int f = from; from <= to ? f <= to : f >= to; from <= to ? ++f : --f)
            out.push_back(f);
        return out;
    }

    rt::HeadlessHost host;
    CheckBoxPtr box = CheckBox::create();
    // The middle of the 44 x 44 area that starts at (100, 100).
    const rt::Point over{122, 122};
    const rt::Point away{300, 300};
};

} // namespace

TEST_F(Box, StartsUntickedOnFrameOneWithTheHandPointer) {
    EXPECT_FALSE(box->selected());
    EXPECT_EQ(box->currentFrame(), 1);
    EXPECT_GE(box->totalFrames(), 25);
    EXPECT_TRUE(box->buttonMode());
    const rt::Rect area = box->getBounds(&host.stage());
    EXPECT_GE(area.width, 44);
    EXPECT_GE(area.height, 44);
}

// Hovering takes 9 steps from 1 to 10, ticking 15 more to 25, and leaving 10 steps back to 15. The
// frames run backwards on the way out instead of jumping.
TEST_F(Box, PressingAHighlightedUntickedBoxPlaysToTwentyFiveThenLeavingRestsOnFifteen) {
    host.mouseMove(over);
    EXPECT_EQ(frames(9), range(2, 10));
    host.mouseDown(over);
    host.mouseUp(over);
    EXPECT_TRUE(box->selected());
    EXPECT_EQ(frames(15), range(11, 25));
    host.mouseMove(away);
    EXPECT_EQ(frames(10), range(24, 15));
    EXPECT_TRUE(box->inRest());
}

TEST_F(Box, EachPressTogglesAndWritingSelectedKeepsTheHighlightState) {
    struct Case {
        bool hovered;
        bool selected;
        int rest;
    };
    // The cases share one box, so each starts where the last one rested: 1, 15, 1, 25, 10. Thirty
    // frames are enough for the longest trip, the 24 steps from 1 to 25.
    const Case cases[] = {{false, true, 15}, {false, false, 1}, {true, true, 25}, {true, false, 10}};
    for (const Case& c : cases) {
        host.mouseMove(c.hovered ? over : away);
        box->setSelected(c.selected);
        frames(30);
        EXPECT_EQ(box->currentFrame(), c.rest) << c.hovered << c.selected;
        EXPECT_EQ(box->active(), c.hovered);
    }
    host.mouseMove(over);
    // The last case left the box unticked and hovered. The state is read before the release,
    // because it is the press that toggles.
    host.mouseDown(over);
    EXPECT_TRUE(box->selected());
    host.mouseUp(over);
    host.mouseDown(over);
    EXPECT_FALSE(box->selected());
}

TEST_F(Box, AFingerOnTheBoxTicksIt) {
    host.touchDown(1, over);
    host.touchUp(1, over);
    EXPECT_TRUE(box->selected());
}

// The four rest frames side by side at three times their size, on paper.
TEST(CheckBoxPicture, RestFramesReadAsUntickedTickedAndHighlighted) {
    rt::Clock::reset();
    rt::HeadlessHost host({4 * 132, 132});
    auto paper = host.stage().addChild(rt::Sprite::create());
    paper->graphics().beginFill(0xF4EFE8);
    paper->graphics().drawRect(0, 0, 4 * 132, 132);
    paper->graphics().endFill();
    const int rests[] = {1, 10, 15, 25};
    std::vector<CheckBoxPtr> boxes;
    for (int i = 0; i < 4; ++i) {
        auto box = host.stage().addChild(CheckBox::create());
        box->destroy();
        // Set after destroy(), so that the chosen frame is the one render() draws.
        box->gotoAndStop(rests[i]);
        // Each cell is 132 wide, three times the box's 44.
        box->setX(i * 132);
        box->setScaleX(3);
        box->setScaleY(3);
        boxes.push_back(box);
    }
    const QImage picture = host.render();
    velmora::testing::keepPicture(picture, QStringLiteral("check_box"));
    // The box's middle: card white while unticked, teal once ticked (the tick runs just beside it).
    const QRgb unticked = picture.pixel(66 - 12, 66 - 12), ticked = picture.pixel(2 * 132 + 66 - 12, 66 - 12);
    // The samples are at (54, 54) in the first cell and (318, 54) in the third, which holds frame
    // 15. Teal shows as little red with much green.
    EXPECT_GT(qRed(unticked), 240);
    EXPECT_LT(qRed(ticked), 100);
    EXPECT_GT(qGreen(ticked), 150);
    // The highlighted frames carry a halo outside the box, the plain ones none.
    EXPECT_EQ(picture.pixel(66, 14), qRgb(0xF4, 0xEF, 0xE8));
    // This is the same spot in the second cell, which holds frame 10. Any difference from the
    // exact paper colour counts as halo.
    EXPECT_NE(picture.pixel(132 + 66, 14), qRgb(0xF4, 0xEF, 0xE8));
}

} // namespace velmora::userinterface::checkbox
