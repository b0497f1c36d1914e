/*
 * Drives the playback panel through a headless host with mouse taps and counted frames, and checks
 * the knob, the buttons and the history together. A tap or a playback frame changes the panel's
 * progress, the panel reports it, and the document container seeks the time machine to match. Undo
 * and redo run the other way: the history moves the panel, and no report may come back. The panel
 * is a single shared instance, so every test starts and ends by resetting it.
 */
#include "app/interfaceelements/timemachinebox/TimeMachineBox.h"

#include "app/DocumentContainer.h"
#include "app/events/AdvancedEvent.h"
#include "app/history/HistoryFixture.h"
#include "app/interfaceelements/timemachinebox/ToolMachineLayout.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/time/Tweener.h"
#include "support/ControllerStandIn.h"

#include <gtest/gtest.h>

using velmora::DocumentContainer;
using velmora::interfaceelements::timemachinebox::TimeMachineBox;
using velmora::interfaceelements::timemachinebox::ToolMachineLayout;
using velmora::utils::ControlPanelButton;

namespace {

// The playback panel at its toolbar size with the document container that turns its reports into
// seeks, over a history of recorder strokes ending at tick 1,000.
class TimeMachineBoxTest : public velmora::testing::HistoryFixture {
protected:
    void SetUp() override {
        HistoryFixture::SetUp();
        TimeMachineBox::resetInstance();
        host = std::make_unique<rt::HeadlessHost>(QSize(480, 800));
        canvasOwner = host->stage().addChild(velmora::testing::ControllerStandIn::create());
        container = canvasOwner->addChild(DocumentContainer::create(*canvasOwner));
        panel = TimeMachineBox::instance();
        // Adds the panel only if nothing has put it on the stage by now.
        if (!panel->stage())
            host->stage().addChild(panel);
        // The width of 318 is what the knob and fill positions expected below are worked out from.
        panel->setSize({85, 42, 318, 7});
        reports = panel->listen(TimeMachineBox::UPDATE_MACHINE_STATE, [this](rt::Event&) { ++reportCount; });
    }

    void TearDown() override {
        // The listener goes first, since its callback writes to this fixture. The panel, container
        // and owner are released before the host whose stage carried them, and the tweens, which
        // are shared by all tests, are removed so that none runs on into the next one.
        reports.reset();
        panel.reset();
        container.reset();
        canvasOwner.reset();
        host.reset();
        TimeMachineBox::resetInstance();
        rt::Tweener::removeAllTweens();
        HistoryFixture::TearDown();
    }

    // The last stroke ends at tick 1000, so progress times 1000 is the position. The gaps between
    // strokes, such as 700 to 800, give undo a place to land that is outside any stroke.
    void fileHistory() {
        file(stroke("a", 1, {100, 200, 300}));
        file(stroke("b", 400, {500, 700}));
        file(stroke("c", 800, {900, 1000}));
    }

    // The cast is unchecked: it relies on the panel having been given a ToolMachineLayout.
    ToolMachineLayout& layout() const { return static_cast<ToolMachineLayout&>(*panel->layout()); }

    // Presses and releases the mouse on the button's centre.
    void tap(const rt::DisplayObject& button) {
        const rt::Point at = button.localToGlobal({0, 0});
        host->mouseDown(at);
        host->mouseUp(at);
    }

    std::unique_ptr<rt::HeadlessHost> host;
    // Carries the container on the stage. The picture checks read the layer of the fixture's own
    // owner instead.
    std::shared_ptr<velmora::testing::ControllerStandIn> canvasOwner;
    std::shared_ptr<DocumentContainer> container;
    std::shared_ptr<TimeMachineBox> panel;
    rt::Listener reports;
    int reportCount = 0;
};

TEST_F(TimeMachineBoxTest, KnobAndFillFollowTheProgressOnA318UnitPanel) {
    struct Case {
        double progress, knob, fill;
    };
    // The knob travels 249 units from 59 and the fill grows by the same amount from 7: at 0.5 that
    // is 59 + 124.5 = 183.5 and 7 + 124.5 = 131.5. Progress above 1 is held at 1.
    for (const Case& c : {Case{0, 59, 7}, Case{0.5, 183.5, 131.5}, Case{1, 308, 256}, Case{1.7, 308, 256}}) {
        panel->setProgress(c.progress);
        EXPECT_DOUBLE_EQ(layout().knob()->x(), c.knob) << c.progress;
        EXPECT_DOUBLE_EQ(layout().fillWidth(), c.fill) << c.progress;
        EXPECT_DOUBLE_EQ(layout().getProgress(), std::min(c.progress, 1.0)) << c.progress;
    }
}

TEST_F(TimeMachineBoxTest, PlaysTwoHundredTicksPerSecondWhateverTheFrameRate) {
    fileHistory();
    host->stage().setFrameRate(25);
    // Filing leaves the panel at the end, where play would pause at once, so it has to go home
    // first.
    tap(*layout().homeButton());
    ASSERT_EQ(NewTimeMachine::currentPosition(), 0);
    tap(*layout().playButton());
    ASSERT_TRUE(panel->isPlaying());
    EXPECT_EQ(layout().playButton()->mode(), ControlPanelButton::BUTTON_PAUSE);
    // At 25 frames per second, 200 ticks per second make 8 ticks a frame, or 0.008 of the 1000
    // ticks. The whole history therefore takes 125 frames: after 124 progress is about 0.992, and
    // the next one brings it to 1.
    host->frames(1);
    EXPECT_NEAR(panel->progress(), 0.008, 1e-12);
    EXPECT_NEAR(NewTimeMachine::currentPosition(), 8, 1e-9);
    host->frames(123);
    EXPECT_LT(panel->progress(), 1);
    host->frames(1);
    EXPECT_NEAR(panel->progress(), 1, 1e-9);
    // Rounding may leave the 125 steps a hair short of 1, so two more frames give playback room to
    // reach the end and pause. From here on the values must be exact.
    host->frames(2);
    EXPECT_FALSE(panel->isPlaying());
    EXPECT_EQ(panel->progress(), 1);
    EXPECT_EQ(NewTimeMachine::currentPosition(), 1000);
    EXPECT_EQ(layout().playButton()->mode(), ControlPanelButton::BUTTON_PLAY);
    EXPECT_TRUE(owner->layer()->bitmap()->equals(canvasAt(1000)));
}

TEST_F(TimeMachineBoxTest, HomeDuringPlaybackStopsAtTheBlankStart) {
    fileHistory();
    tap(*layout().homeButton());
    tap(*layout().playButton());
    host->frames(90);
    // By tick 200 the first stroke has marked the canvas, so the blank picture expected below
    // proves that the history really went back.
    ASSERT_GT(NewTimeMachine::currentPosition(), 200);
    tap(*layout().homeButton());
    EXPECT_FALSE(panel->isPlaying());
    EXPECT_EQ(panel->progress(), 0);
    EXPECT_DOUBLE_EQ(layout().knob()->x(), 59);
    EXPECT_EQ(layout().playButton()->mode(), ControlPanelButton::BUTTON_PLAY);
    EXPECT_EQ(NewTimeMachine::currentPosition(), 0);
    EXPECT_TRUE(owner->layer()->bitmap()->equals(canvasAt(0)));
    // More frames show that playback has stopped for good and does not creep on from the start.
    host->frames(10);
    EXPECT_EQ(NewTimeMachine::currentPosition(), 0);
}

TEST_F(TimeMachineBoxTest, UndoAndRedoMoveTheKnobWithoutAReport) {
    fileHistory();
    EXPECT_DOUBLE_EQ(layout().knob()->x(), 308);
    NewTimeMachine::undo();
    // Undoing the last stroke stops half a tick before its first time, 800, hence 799.5 of 1000.
    // The knob then stands at 59 + 0.7995 * 249 = 258.0755.
    EXPECT_DOUBLE_EQ(panel->progress(), 799.5 / 1000);
    EXPECT_DOUBLE_EQ(layout().knob()->x(), 59 + 0.7995 * 249);
    NewTimeMachine::redo();
    EXPECT_EQ(panel->progress(), 1);
    // The count has run since SetUp, so filing the strokes must not have reported either.
    EXPECT_EQ(reportCount, 0);
}

TEST_F(TimeMachineBoxTest, PlayAtTheEndPausesOnTheNextFrameWithoutMoving) {
    fileHistory();
    tap(*layout().playButton());
    EXPECT_TRUE(panel->isPlaying());
    host->frames(1);
    EXPECT_FALSE(panel->isPlaying());
    EXPECT_EQ(panel->progress(), 1);
    EXPECT_EQ(NewTimeMachine::currentPosition(), 1000);
}

TEST_F(TimeMachineBoxTest, PlaybackWithoutHistoryStandsStillUntilPaused) {
    // With nothing filed there is no length to play along. Frames must neither move the progress
    // nor count as reaching the end, so playback lasts until the second tap.
    panel->setProgress(0);
    tap(*layout().playButton());
    host->frames(5);
    EXPECT_TRUE(panel->isPlaying());
    EXPECT_EQ(panel->progress(), 0);
    tap(*layout().playButton());
    EXPECT_FALSE(panel->isPlaying());
}

TEST_F(TimeMachineBoxTest, ReportsOncePerPlaybackFrame) {
    fileHistory();
    tap(*layout().homeButton());
    tap(*layout().playButton());
    // Leaves out whatever the two taps reported, so that the count covers frames alone.
    reportCount = 0;
    host->frames(10);
    EXPECT_EQ(reportCount, 10);
}

TEST_F(TimeMachineBoxTest, SeekWithoutAPositionIsIgnored) {
    fileHistory();
    tap(*layout().homeButton());
    tap(*layout().playButton());
    host->frames(3);
    const double progress = panel->progress();
    reportCount = 0;
    // One event has no data and the other a record that lacks the position. Read as a seek to 0,
    // either would pull the progress back from where three frames of playback had brought it.
    for (const rt::Value& data : {rt::Value(), rt::Value(rt::Record{{"where", 0}})})
        layout().homeButton()->dispatchEvent(
            velmora::events::AdvancedEvent(ControlPanelButton::SEEK_PLAYBACK, data, true));
    EXPECT_TRUE(panel->isPlaying());
    EXPECT_EQ(panel->progress(), progress);
    EXPECT_EQ(reportCount, 0);
}

TEST_F(TimeMachineBoxTest, ButtonModesIgnoreUnknownValues) {
    ControlPanelButton& play = *layout().playButton();
    // An unknown mode must leave both the stored mode and the label's frame as they were. A mode
    // belonging to another button is accepted, as the last check shows.
    play.setMode(QStringLiteral("button_stop"));
    EXPECT_EQ(play.mode(), ControlPanelButton::BUTTON_PLAY);
    EXPECT_EQ(play.label()->currentLabel(), ControlPanelButton::BUTTON_PLAY);
    play.setMode(ControlPanelButton::BUTTON_HOME);
    EXPECT_EQ(play.label()->currentLabel(), ControlPanelButton::BUTTON_HOME);
}

} // namespace
