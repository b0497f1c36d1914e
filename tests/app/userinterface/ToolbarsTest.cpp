/*
 * Runs the application headlessly, presses its buttons by node path and checks what follows in the
 * controller, the history and the panels. Delays and animations are tested by advancing the host a
 * stated number of milliseconds, so a check can fall just before, at or after the end of one.
 * Requests are observed by listeners on the controller that count by event type. One test stands
 * outside the fixture because it has to start the application with touch.
 */
#include "app/HeadlessVelmora.h"
#include "app/history/PaintingLibrary.h"
#include "app/tools/ToolRegistry.h"
#include "app/interfaceelements/timemachinebox/TimeMachineBox.h"
#include "app/userinterface/BottomToolset.h"
#include "app/userinterface/OptionsToolset.h"
#include "app/userinterface/Toolset.h"
#include "app/userinterface/UI.h"
#include "runtime/core/SceneRevision.h"
#include "runtime/display/NodePath.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"
#include "runtime/time/FrameLoop.h"

#include <gtest/gtest.h>

using velmora::DocumentContainer;
using velmora::history::NewTimeMachine;
using velmora::interfaceelements::timemachinebox::TimeMachineBox;
using velmora::userinterface::OptionsToolset;
using velmora::userinterface::Toolset;

namespace {

// The workspace of the running application on a 480 x 800 phone, driven by the mouse on its real
// buttons.
class ToolbarsTest : public ::testing::Test {
protected:
    // A fatal failure inside start only leaves start itself; the wrapper makes it fatal here as
    // well, so no test body runs on a half-started application.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(app.start()); }

    DocumentContainer& container() const { return *app.controller->documentContainer(); }
    // ASSERT cannot be used in a function that returns a value, so a missing piece is recorded as
    // a failure and null is returned.
    rt::DisplayObjectPtr piece(const QString& path) {
        auto node = rt::NodePath::find(app.host().stage(), path);
        EXPECT_NE(node, nullptr) << path.toStdString();
        return node;
    }
    // Presses and releases the mouse in the middle of the piece.
    void tap(const QString& path) { EXPECT_TRUE(app.tap(path)) << path.toStdString(); }
    // The button toggles, so this expects the options to be closed. The ASSERT only leaves this
    // helper, which is why callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    void openOptions() {
        tap("options_btn");
        app.host().advance(400);
        ASSERT_TRUE(container().optionsToolset()->visible());
    }
    // Counts the requests of that type reaching the controller from now on, in counts[type].
    void count(const QString& type) {
        // The handle is kept in the fixture so that it lives as long as the test, since the lambda
        // writes to counts through this.
        listeners.push_back(app.controller->listen(type, [this, type](rt::Event&) { ++counts[type]; }));
    }
    // Gives an empty string when no tool type is active, so a comparison with a kind fails instead
    // of reading through null.
    QString activeKind() const {
        const auto* type = app.controller->activeToolClass();
        return type ? type->kind() : QString();
    }

    // Members are destroyed from the last to the first: the listeners go before the counts they
    // write to, and both before the application.
    velmora::testing::HeadlessVelmora app;
    std::map<QString, int> counts;
    std::vector<rt::Listener> listeners;
};

TEST_F(ToolbarsTest, EachToolButtonSelectsItsToolAndPutsTheMarkerUnderIt) {
    const double rowX = container().bottomToolset()->toolset()->x();
    for (const Toolset::Button& button : Toolset::kButtons) {
        tap(button.name);
        // Leaves time for the marker to reach its new place, which is compared exactly.
        app.host().advance(700);
        // A tool id whose tool is not built yet leaves no type active, and the marker where it was.
        if (!velmora::tools::ToolRegistry::typeOf(QString::fromLatin1(button.toolId)))
            continue;
        EXPECT_EQ(activeKind(), QLatin1String(button.toolId)) << button.name;
        EXPECT_DOUBLE_EQ(container().bottomToolset()->marker()->x(), rowX + button.markerOffset)
            << button.name;
    }
}

TEST_F(ToolbarsTest, TheMarkerStaysForAToolWithoutAButton) {
    tap("btn_picker");
    const double x = container().bottomToolset()->marker()->x();
    app.controller->selectToolById(QStringLiteral("image"));
    EXPECT_EQ(activeKind(), QStringLiteral("image"));
    EXPECT_EQ(container().bottomToolset()->marker()->x(), x);
}

TEST_F(ToolbarsTest, SelectionAndImageToolsDrawNothing) {
    for (const char* id : {"selection", "image"}) {
        app.controller->selectToolById(QString::fromLatin1(id));
        app.stroke({{100, 100}, {140, 130}, {180, 150}});
        // The bounds have a value only once something has been painted, so an empty result shows
        // that the stroke left no mark.
        EXPECT_FALSE(NewTimeMachine::globalBounds().has_value()) << id;
    }
}

TEST(ToolbarsOnATouchScreen, ThePanButtonLetsAFingerMoveTheCanvas) {
    velmora::testing::HeadlessVelmora app;
    ASSERT_NO_FATAL_FAILURE(app.start({480, 800}, true));
    const auto arrow = rt::NodePath::find(app.host().stage(), QStringLiteral("btn_arrow"));
    ASSERT_NE(arrow, nullptr);
    // The button's own origin in stage coordinates is the point that the finger touches.
    const rt::Point button = arrow->localToGlobal({0, 0});
    app.host().touchDown(1, button);
    app.host().touchUp(1, button);
    ASSERT_EQ(app.controller->activeToolClass()->kind(), QStringLiteral("selection"));
    const auto& canvas = app.controller->documentContainer()->layerContainer();
    const double x = canvas->x();
    app.host().touchDown(2, {200, 300});
    app.host().touchMove(2, {260, 300});
    // The canvas is read after one more frame and while the finger is still down, so the move has
    // to show during the drag and not only on release.
    app.host().frames(1);
    EXPECT_GT(canvas->x(), x);
    app.host().touchUp(2, {260, 300});
    EXPECT_FALSE(NewTimeMachine::globalBounds().has_value());
}

TEST_F(ToolbarsTest, APressHopsAndPulsesTheButton) {
    const auto pencil = piece("btn_pencil");
    tap("btn_pencil");
    app.host().advance(100);
    // 100 ms after the press the button is about 10 units above its resting place and brightened;
    // 700 ms later both effects must be gone exactly, without a tolerance.
    EXPECT_NEAR(pencil->y(), Toolset::kButtonY - 10, 0.5);
    EXPECT_GT(pencil->colorTransform().redMultiplier, 1.8);
    app.host().advance(700);
    EXPECT_EQ(pencil->y(), Toolset::kButtonY);
    EXPECT_TRUE(pencil->colorTransform().isIdentity());
}

TEST_F(ToolbarsTest, SaveThenNewWithinHalfASecondClearsAndSavesNothing) {
    ASSERT_NO_FATAL_FAILURE(openOptions());
    // Gives the document something to lose, so that the empty bounds at the end prove the clear
    // took place.
    app.stroke({{100, 100}, {200, 150}});
    count(OptionsToolset::SAVE_DOCUMENT);
    count(DocumentContainer::CLEAR_DOCUMENT);
    // Indexing creates the entry at 0, and a reference into a std::map stays valid when other
    // entries are added, so these two follow the counts live.
    const int& saves = counts[OptionsToolset::SAVE_DOCUMENT];
    const int& clears = counts[DocumentContainer::CLEAR_DOCUMENT];
    tap("btn_save");
    app.host().advance(300);
    // With the save press at 0, its half second would end at 500, but this press at 300 replaces
    // it. The next one at 600 starts the wait afresh, so the clear comes at 1100 and not at 800.
    tap("btn_new");
    app.host().advance(300);
    tap("btn_new");
    // Nothing is erased, so new asks nothing; the last press takes its 500 ms.
    EXPECT_TRUE(velmora::userinterface::UI::instance()->stack().empty());
    app.host().advance(499);
    EXPECT_EQ(clears, 0);
    app.host().advance(1);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(saves, 0);
    // Another second shows that neither the replaced save nor the earlier press on new still
    // arrives late.
    app.host().advance(1000);
    EXPECT_EQ(clears, 1);
    EXPECT_FALSE(NewTimeMachine::globalBounds().has_value());
    EXPECT_FALSE(container().optionsOn());
}

TEST_F(ToolbarsTest, NewAsksNothingAndKeepsAPaintingWithStrokesInTheLibrary) {
    ASSERT_NO_FATAL_FAILURE(openOptions());
    count(DocumentContainer::CLEAR_DOCUMENT);
    const int& clears = counts[DocumentContainer::CLEAR_DOCUMENT];
    tap("btn_new");
    app.host().advance(OptionsToolset::kPendingMs);
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(velmora::history::PaintingLibrary::documents().empty()) << "an empty painting is not kept";
    // A clear closes the options, so they have to be opened again before the button can be pressed
    // a second time.
    ASSERT_NO_FATAL_FAILURE(openOptions());
    app.stroke({{100, 100}, {200, 150}});
    tap("btn_new");
    EXPECT_TRUE(velmora::userinterface::UI::instance()->stack().empty());
    app.host().advance(OptionsToolset::kPendingMs);
    EXPECT_EQ(clears, 2);
    EXPECT_TRUE(NewTimeMachine::cells().empty());
    // Only the painting with a stroke was kept; the empty one from the first round does not count.
    EXPECT_EQ(velmora::history::PaintingLibrary::documents().size(), 1u);
}

TEST_F(ToolbarsTest, UndoAndRedoButtonsStepTheHistoryAndTheKnob) {
    app.stroke({{100, 100}, {200, 150}});
    app.stroke({{100, 300}, {200, 350}});
    ASSERT_NO_FATAL_FAILURE(openOptions());
    // After two strokes the history stands at its end, which is the position that redo has to
    // reach again exactly.
    const double end = NewTimeMachine::currentPosition();
    tap("undo_btn");
    EXPECT_LT(NewTimeMachine::currentPosition(), end);
    EXPECT_LT(TimeMachineBox::instance()->progress(), 1);
    tap("redo_btn");
    EXPECT_EQ(NewTimeMachine::currentPosition(), end);
    EXPECT_EQ(TimeMachineBox::instance()->progress(), 1);
}

TEST_F(ToolbarsTest, TheToolsButtonSlidesTheRowBehindTheBandAndBack) {
    tap("tools_btn");
    app.host().advance(400);
    EXPECT_EQ(container().toolsOffset(), 1);
    EXPECT_FALSE(container().bottomToolset()->toolset()->visible());
    tap("tools_btn");
    app.host().advance(400);
    EXPECT_EQ(container().toolsOffset(), 0);
    EXPECT_EQ(container().bottomToolset()->toolset()->y(), velmora::userinterface::BottomToolset::kToolRowY);
}

TEST_F(ToolbarsTest, TheRowHidesJustAboveNinetyFivePercent) {
    struct Case {
        double offset;
        bool visible;
        double alpha;
    };
    // The row fades by 1 - offset and sinks by 250 * sqrt(offset): at 0.25 it has an alpha of 0.75
    // and a y of -83 + 125 = 42. Exactly 0.95 still shows the row, 0.96 does not.
    for (const Case& c : {Case{0.96, false, 0.04}, Case{0.95, true, 0.05}, Case{0.25, true, 0.75}}) {
        container().setToolsOffset(c.offset);
        const auto& row = container().bottomToolset()->toolset();
        EXPECT_EQ(row->visible(), c.visible) << c.offset;
        EXPECT_NEAR(row->alpha(), c.alpha, 1e-12) << c.offset;
        EXPECT_NEAR(container().bottomToolset()->marker()->alpha(), c.alpha, 1e-12) << c.offset;
        EXPECT_NEAR(row->y(), -83 + 250 * std::sqrt(c.offset), 1e-9) << c.offset;
    }
}

TEST_F(ToolbarsTest, TheSlidersFollowTheActiveToolClass) {
    const auto& group = *container().bottomToolset()->sizeAlpha();
    for (const char* button : {"btn_brush", "btn_pencil", "btn_eraser"}) {
        tap(button);
        auto* active = app.controller->activeToolClass();
        ASSERT_NE(active, nullptr) << button;
        EXPECT_EQ(group.sizeElement()->tool(), active) << button;
        EXPECT_EQ(group.intensityElement()->tool(), active) << button;
        // The slider runs against the size: a size of 0.3 puts it at 0.7, and the full size of 1
        // at 0.
        EXPECT_NEAR(group.sizeElement()->slider()->scroll(),
                    1 - active->optionsHolder().get(QStringLiteral("size")).toNumber(), 1e-12)
            << button;
    }
}

TEST_F(ToolbarsTest, SliderDragNoticesStopAtTheGroup) {
    const auto& group = *container().bottomToolset()->sizeAlpha();
    count(velmora::userinterface::SizeAlpha::SCROLL_START);
    count(velmora::userinterface::SizeAlpha::SCROLL_COMPLETE);
    for (const QString& type : {velmora::userinterface::SizeAlpha::SCROLL_START,
                                velmora::userinterface::SizeAlpha::SCROLL_COMPLETE}) {
        // The notice is made to bubble, so it would climb from the slider to the controller, where
        // it is counted, if the group did not stop it.
        rt::Event notice(type, true);
        group.sizeElement()->slider()->dispatchEvent(notice);
        EXPECT_EQ(counts[type], 0) << type.toStdString();
    }
}

TEST_F(ToolbarsTest, AnIdleWorkspaceChangesNothingOnceItsAnimationsEnd) {
    // Sets off several things that work over time, among them the marker, playback from the start
    // and the options opening and closing, so that each has a chance to leave work behind.
    app.stroke({{100, 100}, {200, 150}});
    tap("btn_brush");
    tap("btn_home");
    tap("btn_play");
    ASSERT_NO_FATAL_FAILURE(openOptions());
    tap("options_btn");
    app.host().advance(2000);
    ASSERT_FALSE(TimeMachineBox::instance()->isPlaying());
    // Taken only after playback has ended. An equal revision 3000 ms later means that nothing in
    // the scene was changed in between, not even to the value it already showed if that counts as
    // a change.
    const auto revision = rt::SceneRevision::current();
    app.host().advance(3000);
    EXPECT_EQ(rt::SceneRevision::current(), revision);
    EXPECT_FALSE(TimeMachineBox::instance()->hasEventListener(rt::Event::ENTER_FRAME));
    EXPECT_FALSE(container().hasEventListener(rt::Event::ENTER_FRAME));
    EXPECT_FALSE(rt::FrameLoop::wantsFrames()) << "per-frame work outlived the animations";
}

TEST_F(ToolbarsTest, SpaceTogglesPlayback) {
    app.stroke({{100, 100}, {200, 150}});
    // Goes back to the start so that the stroke lies ahead and there is something to play.
    TimeMachineBox::instance()->home();
    app.host().key(*rt::KeyTable::byName(QStringLiteral("SPACE")));
    EXPECT_TRUE(TimeMachineBox::instance()->isPlaying());
    app.host().key(*rt::KeyTable::byName(QStringLiteral("SPACE")));
    EXPECT_FALSE(TimeMachineBox::instance()->isPlaying());
}

TEST_F(ToolbarsTest, ClearingDuringPlaybackLeavesThePanelIdleAtTheEnd) {
    app.stroke({{100, 100}, {200, 150}, {300, 120}});
    const auto& panel = TimeMachineBox::instance();
    panel->home();
    panel->start();
    ASSERT_TRUE(panel->isPlaying());
    // The event bubbles, so it passes from the document container up to the controller just as a
    // request from a button would.
    rt::Event clear(velmora::events::EventNames::CLEAR_DOCUMENT, true);
    app.controller->documentContainer()->dispatchEvent(clear);
    // A few frames give any playback step still listening the chance to run against the emptied
    // history. Progress must then read 1, the end, although there is nothing left to play.
    app.host().frames(3);
    EXPECT_FALSE(panel->isPlaying());
    EXPECT_EQ(panel->progress(), 1);
}

} // namespace
