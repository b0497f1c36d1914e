#include "Pictures.h"
#include "ScriptedRun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// tests/fixtures/playback.script: after New the panel stands idle at the end; the knob dragged back
// takes the canvas with it, and painting goes on from where it was let go.
TEST(ScriptedPlayback, NewLeavesThePanelAtTheEndAndTheKnobSeeks) {
    QFile script(VELMORA_SOURCE_DIR "/tests/fixtures/playback.script");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const velmora::testing::ScriptedRun run(script.readAll(), {"--touch", "on"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto knob = run.dumps("slider_cl"), play = run.dumps("btn_play.label_cl");
    ASSERT_FALSE(knob.empty() || play.empty()) << run.out.toStdString();
    EXPECT_EQ(knob.back().value("x").toDouble(), 308) << "the knob at the end";
    EXPECT_EQ(play.back().value("currentFrame").toInt(), 1) << "play shows play";
    const QImage painted = run.picture("painted.png"), dragging = run.picture("dragging.png");
    EXPECT_NE(dragging, painted) << "the canvas follows the knob";
    EXPECT_EQ(run.picture("released.png"), dragging) << "the release leaves it there";
    EXPECT_NE(run.picture("painted_on.png"), dragging) << "a stroke after the release is painted";
    velmora::testing::keepPicture(run.picture("cleared.png"), QStringLiteral("playback_cleared"));
}

} // namespace
