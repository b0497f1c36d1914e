#include "PaintingNotes.h"
#include "app/HeadlessVelmora.h"
#include "app/history/NewTimeMachine.h"
#include "app/tools/brushtool/BrushTool.h"
#include "app/tools/penciltool/PencilTool.h"

#include <gtest/gtest.h>
#include <memory>

namespace velmora::testing {
namespace {

using history::NewTimeMachine;

constexpr unsigned kWhite = 0xFFFFFF;

// Strokes of several fingers at once on a touch screen, with what the painting showed after every
// touch event noted by tick; the history must rebuild those pictures whichever way it gets there.
class FingerHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(app.start({240, 320}, true));
        // The tool row floats over the foot of the canvas; hidden, it leaves every touch to the canvas.
        app.controller->documentContainer()->setToolsOffset(1);
        notes.noteBlank();
    }

    void down(int id, rt::Point p) {
        app.host().touchDown(id, app.screen(p));
        notes.noteNow();
    }
    void move(int id, rt::Point p) {
        app.host().touchMove(id, app.screen(p));
        notes.noteNow();
    }
    void up(int id, rt::Point p) {
        const auto before = filedStrokes();
        app.host().touchUp(id, app.screen(p));
        notes.noteReleases(before);
    }
    // One finger through the points, lifted at the last.
    void stroke(int id, const std::vector<rt::Point>& points) {
        down(id, points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            move(id, points[i]);
        up(id, points.back());
    }
    void useTool(const char* tool, double size, double intensity) {
        app.controller->selectToolById(tool);
        if (QLatin1String(tool) != QLatin1String("pencil"))
            app.chooseBrush(5); // closes the picker that the first selection opens
        tools::ToolClass& type = *app.controller->activeToolClass();
        type.optionsHolder().set(QStringLiteral("size"), size);
        type.optionsHolder().set(QStringLiteral("intensity"), intensity);
    }
    bool overlayShown() const { return notes.shown().overlay; }
    std::shared_ptr<rt::Raster> canvas() const { return app.canvas().clone(); }

    // The canvas rebuilt from the start, and after an undo and the redos back to the end.
    ::testing::AssertionResult rebuildsTo(const rt::Raster& live) {
        NewTimeMachine::setProgress(0);
        NewTimeMachine::setProgress(1);
        if (!app.canvas().equals(live))
            return ::testing::AssertionFailure() << "seeking from the start gives another raster";
        NewTimeMachine::undo();
        while (NewTimeMachine::currentPosition() < NewTimeMachine::globalBounds()->finish)
            NewTimeMachine::redo();
        if (!app.canvas().equals(live))
            return ::testing::AssertionFailure() << "undo and redo give another raster";
        return ::testing::AssertionSuccess();
    }

    // Undoes to the start and redoes to the end; every step shows what was shown live then.
    void undoAndRedoEverything() {
        while (NewTimeMachine::currentPosition() > 0) {
            NewTimeMachine::undo();
            ASSERT_TRUE(notes.showsLive("undo", Compare::RasterAndOverlay));
        }
        while (NewTimeMachine::currentPosition() < NewTimeMachine::globalBounds()->finish) {
            NewTimeMachine::redo();
            ASSERT_TRUE(notes.showsLive("redo", Compare::RasterAndOverlay));
        }
    }

    using Compare = PaintingNotes::Compare;
    HeadlessVelmora app;
    PaintingNotes notes{app};
};

// Two pencil fingers: E starts, F joins, E lifts, F lifts. Undo stops just before F began, with E
// half replayed as an overlay; a stroke drawn there keeps E's part before that point.
TEST_F(FingerHistoryTest, APencilLineCutShortByAStrokeAtAnUndonePositionStaysInThePicture) {
    useTool("pencil", 0.08, 0.7);
    down(1, {20, 40});
    for (int i = 1; i <= 20; ++i)
        move(1, {20 + 8.0 * i, 40});
    down(2, {20, 120});
    for (int i = 1; i <= 10; ++i) {
        move(1, {180, 40 + 6.0 * i});
        move(2, {20 + 8.0 * i, 120});
    }
    up(1, {180, 100});
    for (int i = 11; i <= 20; ++i)
        move(2, {20 + 8.0 * i, 120});
    up(2, {180, 120});

    NewTimeMachine::undo();
    ASSERT_TRUE(overlayShown()) << "E is half replayed";
    ASSERT_TRUE(NewTimeMachine::isDrawingAllowed());
    stroke(3, {{100, 10}, {100, 60}, {100, 150}});

    EXPECT_FALSE(overlayShown());
    EXPECT_NE(app.canvas().getPixel(60, 40), kWhite) << "E's kept part is in the raster";
    EXPECT_EQ(app.canvas().getPixel(180, 70), kWhite) << "E's part after the cut is gone";
    EXPECT_EQ(app.canvas().getPixel(60, 120), kWhite) << "F is gone";
    const auto live = canvas();
    EXPECT_TRUE(rebuildsTo(*live));
}

// Seeking to a few ticks before the end lands inside the last pencil line; drawing is allowed there,
// and the line keeps every sample before that position.
TEST_F(FingerHistoryTest, APencilLineCutByAStrokeAfterASeekNearTheEndStaysInThePicture) {
    useTool("pencil", 0.1, 0.6);
    std::vector<rt::Point> line;
    for (int i = 0; i < 40; ++i)
        line.push_back({10 + 5.0 * i, 30 + 2.0 * i});
    stroke(1, line);
    const double finish = NewTimeMachine::globalBounds()->finish;
    NewTimeMachine::setProgress((finish - 2.5) / finish);
    ASSERT_TRUE(overlayShown());
    ASSERT_TRUE(NewTimeMachine::isDrawingAllowed());
    useTool("brush", 0.3, 0.5);
    stroke(2, {{150, 20}, {150, 80}, {150, 140}});

    EXPECT_FALSE(overlayShown());
    EXPECT_NE(app.canvas().getPixel(20, 32), kWhite);
    const auto live = canvas();
    EXPECT_TRUE(rebuildsTo(*live));
}

// Two brush fingers paint past the snapshot interval; the first stops, the second goes on and the
// first lifts: the history must not take a snapshot holding the second finger's later stamps.
TEST_F(FingerHistoryTest, TwoBrushFingersAcrossASnapshotRebuildToTheLivePixels) {
    useTool("brush", 0.25, 0.5);
    down(1, {30, 30});
    down(2, {150, 30});
    for (int i = 1; i <= 500; ++i) {
        const double y = 30 + (i % 100) * 1.5;
        move(1, {30.0 + i % 7, y});
        move(2, {150.0 + i % 5, y});
    }
    for (int i = 0; i < 20; ++i)
        move(2, {150 - 3.0 * i, 100});
    up(1, {30, 180});
    for (int i = 0; i < 20; ++i)
        move(2, {90 + 3.0 * i, 120});
    up(2, {150, 120});
    const auto both = canvas();
    stroke(3, {{20, 100}, {80, 110}, {140, 120}, {200, 130}});
    ASSERT_GE(NewTimeMachine::snapshots().size(), 2u) << "a snapshot beside the base";

    EXPECT_TRUE(rebuildsTo(*canvas()));
    NewTimeMachine::undo();
    EXPECT_TRUE(app.canvas().equals(*both)) << "before the last stroke";
}

// Two fingers in two colours stamp over the same place in turn: each position shows the blend of
// the stamps drawn up to it, in the order they were drawn, however it is reached.
TEST_F(FingerHistoryTest, OverlappingBrushFingersRebuildToTheLivePixelsOnEveryRoute) {
    useTool("brush", 0.3, 0.6);
    app.setColor(0xC02020);
    down(1, {40, 40});
    app.setColor(0x2040D0);
    down(2, {160, 40});
    for (int i = 1; i <= 40; ++i) {
        move(1, {40 + 3.0 * i, 40 + 2.5 * i});
        move(2, {160 - 3.0 * i, 40 + 2.5 * i});
    }
    up(2, {40, 140});
    up(1, {160, 140});
    stroke(3, {{30, 90}, {100, 95}, {200, 100}});

    ASSERT_NO_FATAL_FAILURE(undoAndRedoEverything());
    for (double progress : {0.3, 0.55, 0.71, 0.9}) {
        NewTimeMachine::setProgress(0);
        NewTimeMachine::setProgress(progress);
        ASSERT_TRUE(notes.showsLive("seek from the start", Compare::RasterAndOverlay));
    }
    NewTimeMachine::setProgress(0);
    for (int frame = 1; frame <= 60; ++frame) {
        NewTimeMachine::setProgress(frame / 60.0);
        ASSERT_TRUE(notes.showsLive("playback", Compare::RasterAndOverlay)) << "frame " << frame;
    }
}

// A finger that stops moving and lifts after another finger's later samples: the time line still
// ends with the latest sample, where drawing goes on without cutting anything.
TEST_F(FingerHistoryTest, TheLineEndsWithTheLatestSampleWhicheverFingerLiftsLast) {
    useTool("brush", 0.2, 0.8);
    down(1, {40, 40});
    down(2, {160, 40});
    for (int i = 1; i <= 10; ++i)
        move(1, {40, 40 + 8.0 * i});
    for (int i = 1; i <= 10; ++i)
        move(2, {160, 40 + 8.0 * i});
    up(2, {160, 120});
    const double latest = filedStrokes().front()->recentTime();
    up(1, {40, 120});
    EXPECT_LT(filedStrokes().back()->recentTime(), latest) << "the first finger's last sample came first";
    EXPECT_EQ(NewTimeMachine::globalBounds()->finish, latest);
    EXPECT_EQ(NewTimeMachine::currentPosition(), latest);
    const auto live = canvas();
    EXPECT_TRUE(rebuildsTo(*live));
    stroke(3, {{100, 100}, {110, 110}});
    EXPECT_EQ(filedStrokes().size(), 3u) << "nothing was cut";
}

// A pencil line enters the raster when its finger lifts, over the stamps another finger placed
// after the line's last sample; a replay completes the line at that point of the drawing too.
TEST_F(FingerHistoryTest, APencilLineEntersTheRasterAfterTheSamplesDrawnBeforeItsFingerLifted) {
    useTool("pencil", 0.2, 0.7);
    stroke(1, {{20, 20}, {200, 200}});
    down(1, {20, 100});
    move(1, {200, 100});
    useTool("brush", 0.4, 0.6);
    app.setColor(0x3050E0);
    stroke(2, {{60, 100}, {110, 100}, {160, 100}});
    up(1, {200, 100});
    stroke(2, {{120, 20}, {120, 200}});

    ASSERT_NO_FATAL_FAILURE(undoAndRedoEverything());
}

// Seeking lands exactly on a stamp's tick a few ticks before the end: the stamp is on the canvas
// there, so a stroke drawn there keeps it.
TEST_F(FingerHistoryTest, AStampAtTheExactSeekPositionStaysWhenAStrokeIsDrawnThere) {
    useTool("brush", 0.2, 0.8);
    std::vector<rt::Point> path;
    for (int i = 0; i < 12; ++i)
        path.push_back({20 + 15.0 * i, 60});
    stroke(1, path);
    const double finish = NewTimeMachine::globalBounds()->finish;
    const tools::Impact& points = filedStrokes().front()->entryPoints();
    const double stampTime = tools::timeOf(points[points.size() - 3]);
    ASSERT_GE(stampTime, finish - NewTimeMachine::kDrawingReach);
    NewTimeMachine::setProgress(stampTime / finish);
    ASSERT_EQ(NewTimeMachine::currentPosition(), stampTime);
    ASSERT_TRUE(NewTimeMachine::isDrawingAllowed());
    const auto atSeek = canvas();
    stroke(2, {{100, 150}, {120, 160}});

    const tools::Impact& kept = filedStrokes().front()->entryPoints();
    EXPECT_EQ(tools::timeOf(kept.back()), stampTime);
    const auto live = canvas();
    EXPECT_TRUE(rebuildsTo(*live));
    NewTimeMachine::undo();
    EXPECT_TRUE(app.canvas().equals(*atSeek));
}

} // namespace
} // namespace velmora::testing
