#include "ScriptedRun.h"

#include <QFile>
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

// The rectangle holding every pixel that is not white.
static QRect extent(const QImage& picture) {
    QRect ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// tests/fixtures/choices.script: the tool, tip, size and colour chosen in one run paint the first
// stroke of the next, as the same choices made in that run would.
TEST(ScriptedChoices, TheChoicesOfOneRunPaintTheFirstStrokeOfTheNext) {
    QFile script(VELMORA_SOURCE_DIR "/tests/fixtures/choices.script");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QByteArray choices = script.readAll();
    const QByteArray stroke = "mouse down 60 150\nmouse move 240 190\nmouse move 420 150\nmouse up 420 150\n"
                              "wait 100\ncanvas stroke.png\n";
    velmora::testing::ScriptedRun run(choices);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    run.run("wait 1500\n" + stroke);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const velmora::testing::ScriptedRun chosen(choices + stroke);
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err.toStdString();
    // Brush dabs scatter at random, so the pictures agree in colour and, roughly, in extent.
    for (const QImage& picture : {run.picture("stroke.png"), chosen.picture("stroke.png")}) {
        int red = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                red += qRed(pixel) > 200 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
            }
        EXPECT_GT(red, 1000) << "the chosen red";
        const QRect ink = extent(picture), expected = extent(chosen.picture("stroke.png"));
        EXPECT_NEAR(ink.height(), expected.height(), 10) << "the chosen size";
        EXPECT_NEAR(ink.width(), expected.width(), 10);
    }
}

