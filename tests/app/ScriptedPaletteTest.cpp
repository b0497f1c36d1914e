#include "Pictures.h"
#include "app/ScriptedRun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace velmora::testing {

namespace {

bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

// The palette script chooses red on the ring and the square, halves the size, paints, chooses green
// at half intensity, paints, takes the red back with the picker tool and paints with it at full
// intensity again.
TEST(ScriptedPalette, ColoursChosenOnThePaletteAndPickedOffTheCanvasPaintPicture) {
    QFile fixture(VELMORA_SOURCE_DIR "/tests/fixtures/palette.script");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const ScriptedRun run(fixture.readAll(), {"--touch", "on"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage first = run.picture("red.png");
    const QImage last = run.picture("palette.png");
    ASSERT_FALSE(first.isNull());
    ASSERT_EQ(first.size(), last.size());
    const QRgb white = qRgb(255, 255, 255), red = qRgb(255, 0, 0);
    EXPECT_EQ(first.pixel(240, 150), red);
    EXPECT_EQ(first.pixel(240, 250), white);
    EXPECT_EQ(last.pixel(240, 150), red);
    // Green (hue 120, within a degree) at half intensity over white.
    EXPECT_TRUE(near(last.pixel(240, 250), qRgb(128, 255, 128), 4)) << std::hex << last.pixel(240, 250);
    EXPECT_EQ(last.pixel(240, 350), red) << "the picked red, exactly";
    for (const int y : {200, 300, 400})
        EXPECT_EQ(last.pixel(240, y), white) << y;
    // Size 0.5: about 35 pixels across, the same for every stroke.
    int across = 0;
    for (int y = 120; y < 180; ++y)
        across += last.pixel(240, y) != white;
    EXPECT_GE(across, 30);
    EXPECT_LE(across, 40);
    // The workspace at the end: the strokes zoomed in about (240, 250), the navigate button shown.
    const QImage workspace = run.picture("palette_workspace.png");
    keepPicture(workspace, QStringLiteral("workspace_palette"));
    EXPECT_EQ(workspace.pixel(240, 250), last.pixel(240, 250));
    EXPECT_NE(workspace.pixel(240, 150 - 20), white) << "stroke 1 grown towards the top";
}

} // namespace velmora::testing
