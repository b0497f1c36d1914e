/*
 * Runs tool and brush steps through the scripted application and judges them by the canvas
 * pictures it writes and by its exit code. The run is over once the ScriptedTools object is built,
 * so pictures and code can be read straight afterwards.
 */
#include "ScriptedRun.h"

#include <gtest/gtest.h>

namespace {

// Runs a script in the headless mode with a touch screen, once the workspace is built.
struct ScriptedTools : velmora::testing::ScriptedRun {
    explicit ScriptedTools(const QByteArray& script)
        : ScriptedRun("wait 2000\n" + script, {"--touch", "on"}) {}
};

// A press and release without movement: one stamp.
QByteArray dab(int x, int y) {
    // Each placeholder stands twice and one arg() fills both places, so press and release land on
    // the same point.
    return QStringLiteral("touch down 1 %1 %2\ntouch up 1 %1 %2\n").arg(x).arg(y).toLatin1();
}

} // namespace

TEST(ScriptedTools, ToolAndBrushStepsChooseWhatPaints) {
    const ScriptedTools run("tool brush\nbrush 1\n" + dab(100, 100) + "brush 10\n" + dab(300, 100) +
                            "canvas brushes.png\ntool eraser\nbrush 1\n" + dab(100, 100) +
                            "canvas erased.png\nundo\ncanvas undone.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage brushes = run.picture("brushes.png"), erased = run.picture("erased.png");
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    EXPECT_EQ(brushes.pixel(100, 100), black) << "brush 1 is a round tip";
    EXPECT_EQ(brushes.pixel(100, 112), black);
    EXPECT_EQ(brushes.pixel(300, 100), black) << "brush 10 is a long thin tip";
    EXPECT_EQ(brushes.pixel(300, 120), white);
    EXPECT_EQ(erased.pixel(100, 100), white) << "the eraser with tip 1 takes the dab away";
    EXPECT_EQ(erased.pixel(300, 100), black);
    EXPECT_EQ(run.picture("undone.png"), brushes);
}

TEST(ScriptedTools, BadToolStepsEndTheRun) {
    // Numbers just outside 1 to 18, a fraction, and missing or surplus words. Each script needs
    // its own run, as a bad step ends it.
    for (const char* script : {"brush 0\n", "brush 19\n", "brush 1.5\n", "brush\n", "tool\n", "tool a b\n"}) {
        const ScriptedTools run(script);
        EXPECT_EQ(run.exitCode, 1) << script;
    }
}
