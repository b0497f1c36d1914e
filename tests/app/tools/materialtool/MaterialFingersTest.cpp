#include "app/HeadlessVelmora.h"
#include "app/history/PaintingNotes.h"

#include "app/history/NewTimeMachine.h"

#include <cmath>
#include <gtest/gtest.h>

namespace velmora::testing {
namespace {

using history::NewTimeMachine;
using Compare = PaintingNotes::Compare;

// The materials of two fingers that paint at once.
struct Pair {
    const char* first;
    const char* second;
};

void PrintTo(const Pair& pair, std::ostream* os) {
    *os << pair.first << " and " << pair.second;
}

// Two fingers painting with materials at once on a touch screen, each following its own path, with
// what the painting showed after every touch event noted by tick; undo, redo, seeking and playback
// must show those pictures again.
class MaterialFingersTest : public ::testing::TestWithParam<Pair> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(app.start({240, 320}, true));
        // The tool row floats over the foot of the canvas; hidden, it leaves every touch to the canvas.
        app.controller->documentContainer()->setToolsOffset(1);
        notes.noteBlank();
    }
    void touch(void (rt::HeadlessHost::*step)(int, rt::Point), int id, rt::Point p) {
        (app.host().*step)(id, app.screen(p));
        notes.noteNow();
    }
    void press(int id, rt::Point p) {
        touch(&rt::HeadlessHost::touchDown, id, p);
        notes.noteUnseenPress();
    }
    ::testing::AssertionResult showsLive(const char* step) const {
        return notes.showsLive(step, Compare::RasterAndOverlay);
    }

    HeadlessVelmora app;
    PaintingNotes notes{app};
};

TEST_P(MaterialFingersTest, TwoFingersRebuildToTheLivePixelsOnEveryRoute) {
    app.setColor(0xB03020);
    app.chooseMaterial(GetParam().first);
    press(1, {40, 40});
    app.setColor(0x2050C0);
    app.chooseMaterial(GetParam().second);
    press(2, {200, 40});
    // The paths cross in the middle, so the patterns of the two fingers overlap.
    for (int i = 1; i <= 24; ++i) {
        touch(&rt::HeadlessHost::touchMove, 1, {40 + 6.0 * i, 40 + 5 * i + 12 * std::sin(i * 0.7)});
        touch(&rt::HeadlessHost::touchMove, 2, {200 - 6.0 * i, 40 + 5 * i + 12 * std::cos(i * 0.6)});
    }
    touch(&rt::HeadlessHost::touchUp, 2, {56, 160});
    touch(&rt::HeadlessHost::touchMove, 1, {190, 190});
    touch(&rt::HeadlessHost::touchUp, 1, {190, 190});
    press(3, {20, 120});
    touch(&rt::HeadlessHost::touchMove, 3, {120, 110});
    touch(&rt::HeadlessHost::touchMove, 3, {220, 130});
    touch(&rt::HeadlessHost::touchUp, 3, {220, 130});
    ASSERT_EQ(filedStrokes().size(), 3u);
    // Each finger drew along its own path: the second one's last point is where it last moved.
    const rt::Point last = tools::positionOf(*filedStrokes()[0]->recentEntry());
    EXPECT_LT(rt::Point::distance(last, {56, 160}), 10) << last.x << ", " << last.y;
    EXPECT_NE(filedStrokes()[0]->firstEntry()->get("m").toText(),
              filedStrokes()[1]->firstEntry()->get("m").toText());

    while (NewTimeMachine::currentPosition() > 0) {
        NewTimeMachine::undo();
        ASSERT_TRUE(showsLive("undo"));
    }
    while (NewTimeMachine::currentPosition() < NewTimeMachine::globalBounds()->finish) {
        NewTimeMachine::redo();
        ASSERT_TRUE(showsLive("redo"));
    }
    for (double progress : {0.45, 0.8}) {
        NewTimeMachine::setProgress(0);
        NewTimeMachine::setProgress(progress);
        ASSERT_TRUE(showsLive("seek from the start"));
    }
    NewTimeMachine::setProgress(0);
    for (int frame = 1; frame <= 30; ++frame) {
        NewTimeMachine::setProgress(frame / 30.0);
        ASSERT_TRUE(showsLive("playback")) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Materials, MaterialFingersTest,
                         ::testing::Values(Pair{"web", "longfur"}, Pair{"fur", "sketchy"},
                                           Pair{"grid", "circles"}),
                         [](const ::testing::TestParamInfo<Pair>& info) {
                             return std::string(info.param.first) + "_" + info.param.second;
                         });

} // namespace
} // namespace velmora::testing
