#include "HeadlessVelmora.h"
#include "app/history/PaintingNotes.h"

#include "app/history/NewTimeMachine.h"
#include "app/tools/brushtool/BrushCache.h"

#include <gtest/gtest.h>

using velmora::history::NewTimeMachine;
using velmora::tools::Impact;
using velmora::tools::brushtool::BrushCache;

namespace {

// The application on a touch screen: every finger that lands on the canvas starts its own tool.
class FingerStrokesTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(app.start({480, 800}, true));
        // The tool row floats over the foot of the canvas; hidden, it leaves every touch to the canvas.
        app.controller->documentContainer()->setToolsOffset(1);
    }

    void down(int id, rt::Point p) { app.host().touchDown(id, app.screen(p)); }
    void move(int id, rt::Point p) { app.host().touchMove(id, app.screen(p)); }
    void up(int id, rt::Point p) { app.host().touchUp(id, app.screen(p)); }

    static rt::Point cornerOf(const rt::Record& point) {
        const auto p = point.get("p").record();
        return {p->get("x").toNumber(), p->get("y").toNumber()};
    }

    velmora::testing::HeadlessVelmora app;
};

// The primary finger also acts as the mouse; a second finger's stroke follows its own moves all the
// same, and outlasts the first finger's lift.
TEST_P(FingerStrokesTest, ASecondFingerStampsAlongItsOwnPath) {
    app.controller->selectToolById(GetParam());
    app.chooseBrush(1);
    const rt::Point first{60, 100};
    std::vector<rt::Point> path;
    for (int i = 0; i < 12; ++i)
        path.push_back({200 + 12.0 * i, 150 + 8.0 * i});

    down(1, first);
    down(2, path[0]);
    for (std::size_t i = 1; i < path.size(); ++i) {
        move(2, path[i]);
        if (i % 3 == 0)
            move(1, {first.x, first.y + double(i)});
        if (i == 8)
            up(1, {first.x, first.y + double(i)});
    }
    up(2, path.back());

    const auto strokes = velmora::testing::filedStrokes();
    ASSERT_EQ(strokes.size(), 2u);
    const Impact& firstStroke = strokes[0]->entryPoints();
    const Impact& second = strokes[1]->entryPoints();
    EXPECT_EQ(firstStroke.size(), 1u + 1 + 2) << "the press and the first finger's two moves";
    ASSERT_EQ(second.size(), 1 + path.size()) << "the press and every move of the second finger";
    const auto stamp =
        BrushCache::stamp({second.front().get("url").toText(), second.front().get("size").toNumber(),
                           second.front().get("intensity").toNumber(),
                           static_cast<unsigned>(second.front().get("color").toNumber()), 0});
    ASSERT_NE(stamp, nullptr);
    for (std::size_t i = 0; i < path.size(); ++i) {
        const rt::Point corner = cornerOf(second[i + 1]);
        EXPECT_DOUBLE_EQ(corner.x, path[i].x - stamp->width() / 2.0) << "stamp " << i;
        EXPECT_DOUBLE_EQ(corner.y, path[i].y - stamp->height() / 2.0) << "stamp " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, FingerStrokesTest, ::testing::Values("brush", "eraser"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return info.param; });

} // namespace
