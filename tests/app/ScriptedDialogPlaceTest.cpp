#include "ScriptedRun.h"

#include <gtest/gtest.h>

namespace {

using velmora::testing::ScriptedRun;

// A screen and the controller scale its density gives.
struct Screen {
    int width, height, dpi;
    double scale;
};

// Paints, asks the library to delete the painting on the canvas, drags the question 100 pixels
// right, taps the eraser behind it, flings it far off the screen, confirms; then paints and asks again. The finger takes the dialog
// by its header, 60 units above the screen's middle.
QByteArray dialogScript(const Screen& screen) {
    const int x = screen.width / 2, y = int(screen.height / 2 - 60 * screen.scale);
    const QString paint =
        QStringLiteral("touch down 1 300 300\nwait 16\ntouch move 1 400 320\nwait 16\ntouch move 1 500 300\n"
                       "touch up 1 500 300\nwait 100\ntap btn_menu\nwait 500\ntap btn_library\nwait 500\n"
                       "tap library.edit\nwait 100\ntap library.painting_0\nwait 100\ntap library.delete\nwait 600\n");
    return (QStringLiteral("wait 1500\n") + paint +
            QStringLiteral("dump selection_marker_cl\n"
                           "dump ui.bg_cl\n"
                           "touch down 5 %1 %2\nwait 16\ntouch move 5 %3 %2\nwait 16\ntouch move 5 %4 %2\n"
                           "touch up 5 %4 %2\n"
                           "dump ui.bg_cl\n"
                           "tap btn_eraser\nwait 300\n"
                           "dump selection_marker_cl\n"
                           "touch down 5 %4 %2\nwait 16\ntouch move 5 -5000 9000\ntouch up 5 -5000 9000\n"
                           "dump ui.bg_cl\n"
                           "tap ui.ok_cl\nwait 1000\ncanvas cleared.png\ntap library.close\nwait 300\n")
                .arg(x)
                .arg(y)
                .arg(x + 50)
                .arg(x + 100) +
            paint + QStringLiteral("dump ui.bg_cl\ntap ui.ok_cl\nwait 1000\ncanvas cleared_again.png\n"))
        .toUtf8();
}

bool blank(const QImage& painting) {
    for (int y = 0; y < painting.height(); ++y)
        for (int x = 0; x < painting.width(); ++x)
            if (painting.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// At densities that scale the controller up and down, the question of erasing the painting opens
// in the middle of the screen, follows the finger pixel for pixel, stays on the screen when flung
// away, keeps what is behind it from taking taps, and asks and clears again afterwards.
TEST(ScriptedDialogPlace, TheQuestionOpensCentredFollowsTheFingerStaysOnScreenAndIsModal) {
    for (const Screen& screen : {Screen{1536, 2048, 320, 1.6}, Screen{2560, 1600, 160, 0.8}}) {
        SCOPED_TRACE(screen.dpi);
        const ScriptedRun run(dialogScript(screen),
                              {"--touch", "on", "--dpi", QString::number(screen.dpi), "--screen",
                               QStringLiteral("%1x%2").arg(screen.width).arg(screen.height)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const auto dumps = run.dumps();
        ASSERT_EQ(dumps.size(), 6u);
        const QRectF opened = ScriptedRun::boundsOf(dumps[1]);
        const QRectF dragged = ScriptedRun::boundsOf(dumps[2]);
        const QRectF flung = ScriptedRun::boundsOf(dumps[4]);
        const QRectF reopened = ScriptedRun::boundsOf(dumps[5]);
        EXPECT_NEAR(opened.center().x(), screen.width / 2.0, 2);
        EXPECT_NEAR(opened.center().y(), screen.height / 2.0, 2);
        EXPECT_NEAR(dragged.left() - opened.left(), 100, 0.5);
        EXPECT_NEAR(dragged.top(), opened.top(), 0.5);
        EXPECT_EQ(ScriptedRun::boundsOf(dumps[3]), ScriptedRun::boundsOf(dumps[0]))
            << "the eraser behind the question was not selected";
        const QSize size(screen.width, screen.height);
        EXPECT_TRUE(ScriptedRun::onScreen(flung, size));
        EXPECT_TRUE(ScriptedRun::onScreen(reopened, size));
        EXPECT_TRUE(blank(run.picture("cleared.png")));
        EXPECT_TRUE(blank(run.picture("cleared_again.png")));
    }
}

} // namespace
