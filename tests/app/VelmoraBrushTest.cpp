/*
 * Drives the brush, eraser and picker through the controller and compares canvas pixels with what
 * the history gives back. Strokes go in as pointer samples, the raster is cloned after each one,
 * and NewTimeMachine then replays, undoes and redoes them against those clones. The picker is
 * checked by the colour events it raises, since it leaves neither paint nor history behind.
 */
#include "HeadlessVelmora.h"

#include "app/events/AdvancedEvent.h"
#include "app/history/NewTimeMachine.h"
#include "app/tools/brushtool/BrushTool.h"
#include "app/tools/erasertool/EraserTool.h"
#include "app/tools/pickertool/PickerTool.h"

#include <gtest/gtest.h>

using velmora::events::AdvancedEvent;
using velmora::history::NewTimeMachine;
using velmora::tools::brushtool::BrushTool;
using velmora::tools::erasertool::EraserTool;
using velmora::tools::pickertool::PickerTool;

namespace {

// The application on a 480 x 800 screen with a mouse.
class VelmoraBrushTest : public ::testing::Test {
protected:
    // A fatal failure inside app.start() would only leave that function; the macro makes SetUp
    // fail and return too, so the test body isn't run on a half-started application.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(app.start()); }

    void stroke(const std::vector<rt::Point>& points) { app.stroke(points); }
    void chooseBrush(int number) { app.chooseBrush(number); }
    void setColor(unsigned color) { app.setColor(color); }
    rt::Raster& canvas() const { return app.canvas(); }

    // A wavy line of n pointer samples.
    static std::vector<rt::Point> wave(double y, int n, double step) {
        // x advances evenly from 30 while y swings up to 25 either side of the given height,
        // starting on it because sin(0) is 0. wave(60, 40, 10) runs from (30, 60) to x = 420.
        std::vector<rt::Point> points;
        for (int i = 0; i < n; ++i)
            points.push_back({30 + i * step, y + 25 * std::sin(i * 0.35)});
        return points;
    }

    velmora::testing::HeadlessVelmora app;
    // Bound to the member of app, so it must be declared after app and sees whatever controller
    // app holds at the moment.
    const std::shared_ptr<velmora::Velmora>& controller = app.controller;
};

} // namespace

TEST_F(VelmoraBrushTest, BrushEraserAndPickerAreSelectedThroughTheController) {
    controller->selectToolById("brush");
    EXPECT_EQ(controller->activeToolClass(), &BrushTool::type());
    EXPECT_EQ(controller->pickers().brushlistMode(), "brush");
    chooseBrush(10);
    // Brush numbers count from 1 and the list from 0.
    EXPECT_EQ(controller->activeBrush(), controller->brushes()[9]);
    EXPECT_EQ(controller->pickers().brushlistMode(), "");
    controller->selectToolById("eraser");
    EXPECT_EQ(controller->activeToolClass(), &EraserTool::type());
    chooseBrush(3);
    EXPECT_EQ(controller->activeToolClass(), &EraserTool::type())
        << "a tip chosen while erasing keeps the eraser";
    EXPECT_EQ(controller->activeBrush(), controller->brushes()[2]);
    controller->selectToolById("picker");
    EXPECT_EQ(controller->activeToolClass(), &PickerTool::type());
    chooseBrush(1);
    EXPECT_EQ(controller->activeToolClass(), &BrushTool::type());
}

TEST_F(VelmoraBrushTest, PaintingWithTipsColoursAndTheEraserReplaysToTheLivePixels) {
    struct Layer {
        const char* tool;
        int brush;
        unsigned color;
        double y;
    };
    // The eraser follows the same wave as brush 10, at y 150, so it has paint to take away.
    const Layer layers[] = {{"brush", 1, 0xD03030, 60},  {"brush", 10, 0x2060C0, 150},
                            {"brush", 5, 0x20A050, 240}, {"brush", 16, 0x202020, 330},
                            {"eraser", 18, 0, 150},      {"brush", 2, 0xE0A000, 380}};
    std::vector<std::shared_ptr<rt::Raster>> live;
    for (const Layer& layer : layers) {
        controller->selectToolById(layer.tool);
        chooseBrush(layer.brush);
        setColor(layer.color);
        stroke(wave(layer.y, 40, 10));
        // A clone is needed because later strokes go on painting into the same raster; live[i] is
        // the canvas after stroke i.
        live.push_back(canvas().clone());
    }
    EXPECT_EQ(canvas().getPixel(30, 60), 0xD03030u) << "the first stamp of a hard round tip";

    NewTimeMachine::setProgress(0);
    EXPECT_TRUE(canvas().equals(rt::Raster(canvas().width(), canvas().height(), false)));
    NewTimeMachine::setProgress(1);
    EXPECT_TRUE(canvas().equals(*live.back()));
    // With six strokes the first undo must give live[4] and the last live[0], which is why the
    // redo below is compared with live[1].
    for (int undone = int(std::size(layers)) - 2; undone >= 0; --undone) {
        NewTimeMachine::undo();
        EXPECT_TRUE(canvas().equals(*live[undone])) << "after undoing back to stroke " << undone;
    }
    NewTimeMachine::redo();
    EXPECT_TRUE(canvas().equals(*live[1]));
}

TEST_F(VelmoraBrushTest, PickerSendsTheColourUnderThePointerFromTheController) {
    controller->selectToolById("brush");
    chooseBrush(1);
    setColor(0x3366CC);
    stroke({{200, 200}});
    std::vector<unsigned> picked;
    rt::Listener listening = controller->listen(PickerTool::FORCE_COLOR, [&picked](rt::Event& event) {
        picked.push_back(static_cast<unsigned>(static_cast<AdvancedEvent&>(event).data().toNumber()));
    });
    controller->selectToolById("picker");
    // The second point lies on bare canvas, so white is expected for it, without an alpha byte.
    stroke({{200, 200}, {5, 5}});
    EXPECT_EQ(picked, (std::vector<unsigned>{0x3366CC, 0xFFFFFF}));
    EXPECT_EQ(NewTimeMachine::globalBounds()->finish, NewTimeMachine::currentPosition()) << "nothing filed";
}
