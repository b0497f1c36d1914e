#include "ScriptedRun.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);

// Two strokes with two fingers, an undo, and the canvas and the screen written after each.
const char* const kScript = R"(wait 2000
touch down 1 60 120
touch move 1 400 320
touch up 1 400 320
touch down 2 240 100
touch move 2 240 790
touch up 2 240 790
canvas drawn.png
undo
canvas undone.png
shot undone_shot.png
progress 0
canvas start.png
redo
canvas redone.png
)";

// The headless mode with a touch screen.
struct Scripted : velmora::testing::ScriptedRun {
    explicit Scripted(const QByteArray& script) : ScriptedRun(script, {"--touch", "on"}) {}
};

TEST(ScriptedDrawing, StrokesUndoAndSeekShowOnTheCanvasPictures) {
    const Scripted run(kScript);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage drawn = run.picture("drawn.png");
    const QImage undone = run.picture("undone.png");
    ASSERT_EQ(drawn.width(), 480);
    // The upright stroke runs to the bottom edge of the canvas; the undo takes it away alone.
    EXPECT_EQ(drawn.pixel(240, drawn.height() - 1), kBlack);
    EXPECT_EQ(undone.pixel(240, undone.height() - 1), kWhite);
    EXPECT_EQ(undone.pixel(230, 220), kBlack);
    EXPECT_EQ(run.picture("start.png").pixel(230, 220), kWhite);
    EXPECT_EQ(run.picture("redone.png"), undone);
    EXPECT_EQ(run.picture("undone_shot.png").size(), QSize(480, 800));
}

TEST(ScriptedDrawing, BadHistoryStepsEndTheRun) {
    for (const char* script : {"progress 2\n", "progress\n", "undo now\n", "canvas\n"}) {
        const Scripted run(script);
        EXPECT_EQ(run.exitCode, 1) << script;
    }
}

// A canvas that cannot be written whole (a full disk) fails the step, as a screenshot does.
TEST(ScriptedDrawing, ACanvasThatCannotBeWrittenEndsTheRun) {
    const Scripted run("wait 2000\ntouch down 1 60 120\ntouch up 1 400 320\ncanvas /dev/full\n");
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
}

} // namespace
