/*
 * Checks a clip that walks one frame per host frame towards a target, the last frame after show()
 * and the first after hide(), and a button that sets this target from the pointer. The tests build
 * a ten-frame clip on a headless stage, run a counted number of frames and compare the current
 * frame with the steps taken. They also check that the frame loop is kept busy only while a clip
 * is on its way.
 */
#include "app/utils/ActiveClip.h"
#include "app/utils/ActiveButton.h"
#include "runtime/display/Shape.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/time/Clock.h"
#include "runtime/time/FrameLoop.h"

#include <gtest/gtest.h>

namespace velmora::utils {

namespace {

// Ten frames of a 60 x 40 plate at (100, 100) on a headless stage.
template <class Clip> std::shared_ptr<Clip> tenFrames(rt::HeadlessHost& host) {
    // Clip is either ActiveClip or ActiveButton. The plate covers x 100 to 160 and y 100 to 140 on
    // the stage, so the pointer tests use (130, 120) as inside and (300, 300) as outside.
    auto clip = Clip::create();
    for (int frame = 1; frame <= 10; ++frame) {
        auto plate = rt::Shape::create();
        plate->graphics().beginFill(0x2F3B5C, frame / 10.0);
        plate->graphics().drawRect(0, 0, 60, 40);
        plate->graphics().endFill();
        clip->addFrame({plate});
    }
    clip->setX(100);
    clip->setY(100);
    host.stage().addChild(clip);
    return clip;
}

struct ActiveClips : ::testing::Test {
    // Members are built before this body runs, so the clock is reset with the host already in
    // place.
    ActiveClips() { rt::Clock::reset(); }
    rt::HeadlessHost host;
};

} // namespace

TEST_F(ActiveClips, StandsStillUntilTargeted) {
    const auto clip = tenFrames<ActiveClip>(host);
    host.frames(5);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->inRest());
    EXPECT_FALSE(clip->active());
}

TEST_F(ActiveClips, ShowStepsOneFramePerFrameToTheLastAndRests) {
    const auto clip = tenFrames<ActiveClip>(host);
    clip->show();
    EXPECT_TRUE(clip->active());
    // Frame 1 is already showing, so nine steps reach frame 10, and the clip must not report rest
    // before that.
    for (int frame = 2; frame <= 10; ++frame) {
        host.frames(1);
        EXPECT_EQ(clip->currentFrame(), frame);
        EXPECT_EQ(clip->inRest(), frame == 10) << frame;
    }
    // Further frames must neither wrap round to frame 1 nor wake the clip.
    host.frames(3);
    EXPECT_EQ(clip->currentFrame(), 10);
    EXPECT_TRUE(clip->inRest());
}

TEST_F(ActiveClips, HideHalfwayReversesFromTheCurrentFrame) {
    const auto clip = tenFrames<ActiveClip>(host);
    clip->show();
    host.frames(4);
    ASSERT_EQ(clip->currentFrame(), 5);
    clip->hide();
    EXPECT_FALSE(clip->active());
    // Four steps lead back from frame 5 to 1, and the repeated 1 shows that the clip stops there.
    const int expected[] = {4, 3, 2, 1, 1};
    for (int frame : expected) {
        host.frames(1);
        EXPECT_EQ(clip->currentFrame(), frame);
    }
    EXPECT_TRUE(clip->inRest());
}

TEST_F(ActiveClips, DestroyHaltsTheClipWhereItStands) {
    const auto clip = tenFrames<ActiveClip>(host);
    clip->show();
    host.frames(3);
    clip->destroy();
    // Ten more frames would have been enough to reach frame 10 from 4 if the clip were still
    // stepping.
    host.frames(10);
    EXPECT_EQ(clip->currentFrame(), 4);
}

TEST_F(ActiveClips, ButtonHighlightsWhileThePointerIsOverIt) {
    const auto button = tenFrames<ActiveButton>(host);
    host.mouseMove({130, 120});
    host.frames(9);
    EXPECT_EQ(button->currentFrame(), 10);
    host.mouseMove({300, 300});
    host.frames(4);
    EXPECT_EQ(button->currentFrame(), 6);
    host.frames(5);
    EXPECT_EQ(button->currentFrame(), 1);
}

TEST_F(ActiveClips, DisablingAHighlightedButtonStepsItBackAndKeepsItDark) {
    const auto button = tenFrames<ActiveButton>(host);
    host.mouseMove({130, 120});
    host.frames(9);
    // The pointer is still over the button here, so disabling has to turn the highlight back
    // without a roll-out.
    button->setEnabled(false);
    EXPECT_FALSE(button->active());
    host.frames(9);
    EXPECT_EQ(button->currentFrame(), 1);
    host.mouseMove({300, 300});
    host.mouseMove({130, 120});
    host.frames(5);
    EXPECT_EQ(button->currentFrame(), 1);
    EXPECT_FALSE(button->active());
    button->setEnabled(true);
    // Moving out and in again gives the enabled button a fresh roll-over, and two frames then lead
    // from 1 to 3.
    host.mouseMove({300, 300});
    host.mouseMove({130, 120});
    host.frames(2);
    EXPECT_EQ(button->currentFrame(), 3);
}

TEST_F(ActiveClips, ButtonFindsTheCaptionsItsArtCarries) {
    const auto button = tenFrames<ActiveButton>(host);
    EXPECT_EQ(button->captionField(), nullptr);
    // The first lookup found nothing, so a null result must not be remembered once a caption is
    // added.
    auto caption = button->addChild(rt::TextField::create());
    caption->setName(ActiveButton::CAPTION_FIELD);
    EXPECT_EQ(button->captionField(), caption);
    EXPECT_EQ(button->captionOk(), nullptr);
}

TEST_F(ActiveClips, WantsFramesOnlyOnItsWayToTheTarget) {
    const auto clip = tenFrames<ActiveClip>(host);
    host.frames(1);
    EXPECT_FALSE(rt::FrameLoop::wantsFrames());
    clip->show();
    // The request must stand before the next frame runs, or a loop that sleeps when no frames are
    // wanted would not start the clip.
    EXPECT_TRUE(rt::FrameLoop::wantsFrames());
    host.frames(9);
    ASSERT_TRUE(clip->inRest());
    EXPECT_FALSE(rt::FrameLoop::wantsFrames());
    clip->hide();
    EXPECT_TRUE(rt::FrameLoop::wantsFrames());
    host.frames(9);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(rt::FrameLoop::wantsFrames());
}

} // namespace velmora::utils
