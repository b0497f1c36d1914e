#include "Pictures.h"
#include "ScriptedRun.h"

#include "app/controller/ScreenFit.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using velmora::testing::ScriptedRun;

// One screen of tests/fixtures/resize.script: its size, the names of its pictures and where the
// finger painted.
struct Screen {
    const char* name;
    int width, height;
    QPointF finger;
};

const Screen kScreens[] = {
    {"start", 480, 800, {120, 300}},
    {"tall", 1080, 1920, {500, 700}},
    {"wide", 1920, 1080, {900, 300}},
    {"small", 320, 568, {100, 250}},
};

// Each screen's block dumps the canvas holder first, then these many controls.
constexpr int kDumpsPerScreen = 13;
constexpr double kPixel = 0.5;

bool insideScreen(const QRectF& bounds, const Screen& screen) {
    return ScriptedRun::onScreen(bounds, QSize(screen.width, screen.height));
}

QByteArray resizeScript() {
    QFile script(VELMORA_SOURCE_DIR "/tests/fixtures/resize.script");
    EXPECT_TRUE(script.open(QIODevice::ReadOnly));
    return script.readAll();
}

// Whether the painting has ink within a few pixels of a point.
bool inkNear(const QImage& painting, QPoint at) {
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (painting.valid(at.x() + dx, at.y() + dy) &&
                qGray(painting.pixel(at.x() + dx, at.y() + dy)) < 128)
                return true;
    return false;
}

// The screen changes under a painting: after each resize the canvas keeps its pixels and shows
// whole, centred above the bottom band; every control stands on the screen; a line painted next
// lands under the finger.
TEST(ScriptedResize, TheCanvasAndControlsFollowEveryScreenAndStrokesLandUnderTheFinger) {
    const ScriptedRun run(resizeScript(), {"--touch", "on", "--screen", "480x800"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), std::size(kScreens) * kDumpsPerScreen);
    QImage previous;
    for (std::size_t k = 0; k < std::size(kScreens); ++k) {
        const Screen& screen = kScreens[k];
        SCOPED_TRACE(screen.name);
        const QImage painting = run.picture((std::string(screen.name) + ".png").c_str());
        ASSERT_EQ(painting.size(), QSize(480, 706)) << "the canvas keeps its pixels";
        const auto fit = velmora::controller::ScreenFit::compute(screen.width, screen.height, 240, 1);
        const double bandTop = screen.height - velmora::controller::ScreenFit::kBottomBand * fit.scale;
        const QRectF canvas = ScriptedRun::boundsOf(dumps[k * kDumpsPerScreen]);
        EXPECT_EQ(dumps[k * kDumpsPerScreen].value("path").toString(), QStringLiteral("canvas_cl"));
        EXPECT_TRUE(insideScreen(canvas, screen));
        EXPECT_LE(canvas.bottom(), bandTop + kPixel) << "the bottom band covers none of it";
        EXPECT_NEAR(canvas.width() / canvas.height(), 480.0 / 706.06, 1e-3);
        EXPECT_GE(std::max(canvas.width() / screen.width, canvas.height() / bandTop), 0.96);
        EXPECT_NEAR(canvas.center().x(), screen.width / 2.0, 0.01 * screen.width);
        EXPECT_NEAR(canvas.center().y(), bandTop / 2, 0.01 * screen.height);
        for (int i = 1; i < kDumpsPerScreen; ++i) {
            const QJsonObject& control = dumps[k * kDumpsPerScreen + i];
            EXPECT_TRUE(insideScreen(ScriptedRun::boundsOf(control), screen))
                << control.value("path").toString().toStdString();
        }
        const double perPixel = painting.width() / canvas.width();
        const QPoint painted(int((screen.finger.x() - canvas.left()) * perPixel),
                             int((screen.finger.y() - canvas.top()) * perPixel));
        EXPECT_TRUE(inkNear(painting, painted)) << painted.x() << ", " << painted.y();
        if (!previous.isNull()) {
            EXPECT_FALSE(inkNear(previous, painted)) << "the ink there is this screen's line";
        }
        previous = painting;
        velmora::testing::keepPicture(run.picture((std::string(screen.name) + "_screen.png").c_str()),
                                      QStringLiteral("resize_%1").arg(QLatin1String(screen.name)));
    }
}

} // namespace
