#include "ScriptedRun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

int inkedPixels(const QImage& picture) {
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            inked += picture.pixel(x, y) != qRgb(255, 255, 255);
    return inked;
}

} // namespace

// The brush button opens the picker, a flick scrolls it, a tap on a row chooses that tip and
// closes it; the eraser's picker then gives the eraser another tip, and it erases.
TEST(ScriptedPickers, ChoosingATipPaintsAndTheErasersTipErases) {
    const velmora::testing::ScriptedRun run(fixture("pickers.script"), {"--touch", "on"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage list = run.picture("brush_list.png");
    ASSERT_FALSE(list.isNull());
    EXPECT_NE(run.picture("brush_list_scrolled.png"), list) << "the flick scrolled nothing";
    const QImage brushed = run.picture("brushed.png");
    const QImage erased = run.picture("erased.png");
    ASSERT_FALSE(brushed.isNull());
    ASSERT_FALSE(erased.isNull());
    EXPECT_GT(inkedPixels(brushed), 0) << "the chosen tip painted nothing";
    EXPECT_LT(inkedPixels(erased), inkedPixels(brushed)) << "the eraser took nothing away";
    EXPECT_GT(inkedPixels(erased), 0);
}

// A tap on a row that is not there ends the run as a failed step.
TEST(ScriptedPickers, ARowOfAClosedPickerCannotBeTapped) {
    const velmora::testing::ScriptedRun run("wait 1500\ntap brush_list.row_0\n");
    EXPECT_EQ(run.exitCode, 1);
}
