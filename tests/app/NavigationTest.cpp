/*
 * Drives the running application with synthetic touches and wheel steps, and judges zoom, pan and
 * the navigate button by the canvas's transform and pixels. Gestures are given in stage pixels;
 * the fixture's helpers map them to document points through the layer container, so a check still
 * finds its spot after the canvas has moved or grown. The pinch tests pick the selection tool
 * first, because the pencil active at start leaves pinching off. A new application is built for
 * each test, so no zoom, tool or button state carries over.
 */
#include "app/HeadlessVelmora.h"
#include "app/userinterface/NavigateController.h"
#include "runtime/display/NodePath.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

namespace velmora {

using userinterface::NavigateController;

namespace {

// The running application on a touch screen, zooming and moving its canvas.
class NavigationTest : public ::testing::Test, public testing::HeadlessVelmora {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start({480, 800}, true)); }

    DocumentContainer& container() const { return *controller->documentContainer(); }
    double zoom() const { return container().layerContainer()->scaleX(); }
    // The tests treat this as the lower bound of zoom(): a gesture that shrinks too far is
    // expected to land exactly here.
    double fit() const { return container().contentScale(); }
    // The document point under a stage point.
    rt::Point documentAt(rt::Point stage) const { return container().layerContainer()->globalToLocal(stage); }
    // Whether the canvas shows ink at the document point under a stage point.
    bool inked(rt::Point stage) const {
        // Truncating picks the pixel that holds the point. Any value other than pure white counts
        // as ink, so the soft edge of a line does too.
        const rt::Point at = documentAt(stage);
        return canvas().getPixel(int(at.x), int(at.y)) != 0xFFFFFF;
    }
    bool blank() const { return canvas().equals(rt::Raster(canvas().width(), canvas().height(), false)); }
    rt::Point navigateCentre() const {
        const rt::Rect b = NavigateController::instance()->getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
};

} // namespace

// The order of the steps matters. Text is expected to keep whatever the tool before it left:
// pinching stays on after selection and off after pencil.
TEST_F(NavigationTest, PinchingFollowsTheToolAsItIsSelected) {
    struct Step {
        const char* tool;
        bool zoom;
    };
    EXPECT_FALSE(container().zoomEnabled()) << "the pencil at start";
    for (const Step& step :
         {Step{"selection", true}, Step{"text", true}, Step{"pencil", false}, Step{"text", false},
          Step{"brush", false}, Step{"selection", true}, Step{"picker", false}}) {
        controller->selectToolById(step.tool);
        EXPECT_EQ(container().zoomEnabled(), step.zoom) << step.tool;
    }
}

// The fingers start 100 apart. Moving the second to 340 makes it 150, a factor of 1.5; moving the
// first to 165 makes it 175, a further 175/150. Ratios are taken from the previous distance, not
// from the first one.
TEST_F(NavigationTest, SpreadingTwoFingersZoomsByTheirRatioAboutTheirMidpoint) {
    controller->selectToolById("selection");
    const double before = zoom();
    host().touchDown(1, {190, 300});
    host().touchDown(2, {290, 300});
    // After the move the fingers' midpoint is (265, 300): the document point there stays there.
    const rt::Point under = documentAt({265, 300});
    host().touchMove(2, {340, 300});
    EXPECT_DOUBLE_EQ(zoom(), before * 1.5);
    const rt::Point after = documentAt({265, 300});
    EXPECT_NEAR(after.x, under.x, 1e-9);
    EXPECT_NEAR(after.y, under.y, 1e-9);
    host().touchMove(1, {165, 300});
    EXPECT_DOUBLE_EQ(zoom(), before * 1.5 * 175 / 150);
    EXPECT_FALSE(container().isMoving()) << "a pinch step stops the pan";
    host().touchUp(1, {165, 300});
    host().touchUp(2, {340, 300});
    EXPECT_TRUE(blank());
}

TEST_F(NavigationTest, ZoomStaysBetweenTheFitScaleAndFive) {
    controller->selectToolById("selection");
    host().touchDown(1, {200, 300});
    host().touchDown(2, {280, 300});
    // The distance falls from 80 to 10, an eighth, which would take the zoom below the fit scale
    // if it were not held there.
    host().touchMove(2, {210, 300});
    EXPECT_DOUBLE_EQ(zoom(), fit());
    host().touchMove(2, {470, 300});
    host().touchMove(1, {10, 300});
    host().touchMove(2, {479, 300});
    host().touchMove(1, {2, 300});
    EXPECT_GT(zoom(), fit());
    // The fingers go from 477 apart to 208 and back. The two ratios cancel out unless a bound cuts
    // one of them, so repeating the pair must not carry the zoom past the maximum.
    for (int i = 0; i < 4; ++i) {
        host().touchMove(2, {210, 300});
        host().touchMove(2, {479, 300});
    }
    EXPECT_DOUBLE_EQ(zoom(), DocumentContainer::kMaxZoom);
}

TEST_F(NavigationTest, AThirdFingerIsIgnoredAndALiftedOneRestartsFromTheNewDistance) {
    controller->selectToolById("selection");
    const double before = zoom();
    host().touchDown(1, {200, 300});
    host().touchDown(2, {300, 300});
    host().touchDown(3, {250, 100});
    host().touchMove(3, {250, 50});
    EXPECT_DOUBLE_EQ(zoom(), before);
    host().touchUp(2, {300, 300});
    // The finger comes down again 40 from the first, and the next move makes it 80, hence the
    // factor of 2. Measured from the old distance of 100, the same move would have shrunk the
    // canvas.
    host().touchDown(2, {240, 300});
    host().touchMove(2, {280, 300});
    EXPECT_DOUBLE_EQ(zoom(), before * 2);
}

TEST_F(NavigationTest, FingersThatMeetGoOnZoomingFromTheirNextDistanceApart) {
    controller->selectToolById("selection");
    host().touchDown(1, {200, 300});
    host().touchDown(2, {300, 300});
    // Both fingers now stand on one point, so the distance is 0 and no ratio can be formed from
    // it. The next distance, 50, only sets the baseline, and 100 then doubles the zoom.
    host().touchMove(2, {200, 300});
    EXPECT_DOUBLE_EQ(zoom(), fit());
    host().touchMove(2, {250, 300});
    EXPECT_DOUBLE_EQ(zoom(), fit()) << "the first distance after meeting is the new baseline";
    host().touchMove(2, {300, 300});
    EXPECT_DOUBLE_EQ(zoom(), fit() * 2);
}

TEST_F(NavigationTest, WithThePencilAPinchPaintsTwoStrokesAndZoomsNothing) {
    const double before = zoom();
    host().touchDown(1, {190, 300});
    host().touchDown(2, {290, 300});
    host().touchMove(2, {340, 300});
    host().touchMove(1, {150, 300});
    host().touchUp(1, {150, 300});
    host().touchUp(2, {340, 300});
    EXPECT_EQ(zoom(), before);
    // Both points lie halfway along a finger's path: 170 between 190 and 150, 315 between 290 and
    // 340. Ink at both shows that each finger drew its own stroke.
    EXPECT_TRUE(inked({170, 300}));
    EXPECT_TRUE(inked({315, 300}));
}

TEST_F(NavigationTest, HoldingTheNavigateButtonPansWithTheOtherFingerAndDrawsNothing) {
    const auto& navigate = NavigateController::instance();
    EXPECT_FALSE(navigate->isVisible()) << "hidden at start";
    navigate->setIsVisible(true);
    const rt::Point hold = navigateCentre();
    // Finger 5 stays down on the button through the whole pan. Holding it is what switches the
    // pencil's canvas to navigating, and lifting it switches back.
    host().touchDown(5, hold);
    EXPECT_EQ(navigate->touchName(), 5);
    EXPECT_TRUE(container().zoomEnabled());
    const rt::Point canvas = container().layerContainer()->localToGlobal({});
    host().touchDown(1, {240, 300});
    host().touchMove(1, {200, 260});
    host().frames(1);
    EXPECT_TRUE(container().isMoving());
    EXPECT_NE(container().layerContainer()->localToGlobal({}), canvas);
    host().touchUp(1, {200, 260});
    EXPECT_TRUE(blank());
    host().touchUp(5, hold);
    // A touch name of -1 means that no finger holds the button.
    EXPECT_EQ(navigate->touchName(), -1);
    EXPECT_FALSE(container().zoomEnabled());
    host().touchDown(1, {240, 300});
    host().touchMove(1, {260, 300});
    host().touchUp(1, {260, 300});
    // The pan has moved the canvas, but the stage point is mapped through its present transform,
    // so it still falls on the new stroke.
    EXPECT_TRUE(inked({250, 300})) << "the pencil paints again";
}

TEST_F(NavigationTest, AWheelStepZoomsAboutThePointerWhateverTheTool) {
    for (const char* tool : {"pencil", "brush", "selection"}) {
        controller->selectToolById("selection");
        // Shrinks the canvas again before each tool, so that the steps of earlier passes don't add
        // up towards the maximum, where a factor of 1.15 could be cut short.
        container().scaleCanvas(0.01, {});
        controller->selectToolById(tool);
        // An open picker takes the wheel for its rows; the tool's button closes it again.
        if (controller->pickerLists().brushList())
            controller->selectToolById(tool);
        const double before = zoom();
        const rt::Point under = documentAt({120, 200});
        host().wheel({120, 200}, 3);
        EXPECT_DOUBLE_EQ(zoom(), before * 1.15) << tool;
        EXPECT_NEAR(documentAt({120, 200}).x, under.x, 1e-9) << tool;
    }
}

TEST_F(NavigationTest, TheOptionsPanelShowsAndHidesTheNavigateButton) {
    // Hides the fixture's inherited tap, which presses the mouse; this one uses a finger. The
    // named piece must be on the stage, as the result of the search is used directly.
    const auto tap = [this](const char* name) {
        const rt::Rect b = rt::NodePath::find(host().stage(), name)->getBounds(nullptr);
        host().touchDown(9, {b.x + b.width / 2, b.y + b.height / 2});
        host().touchUp(9, {b.x + b.width / 2, b.y + b.height / 2});
    };
    tap("options_btn");
    // Gives the panel time to open before its toggle is looked up and pressed.
    host().advance(400);
    const auto toggle = rt::NodePath::find(host().stage(), "btn_navigate");
    for (const bool shown : {true, false, true}) {
        tap("btn_navigate");
        EXPECT_EQ(NavigateController::instance()->isVisible(), shown);
        EXPECT_EQ(toggle->alpha(), shown ? 1 : 0.5);
    }
}

TEST_F(NavigationTest, AfterZoomingTheSpringyEdgesBringTheCanvasBack) {
    const rt::Point origin = container().layerContainer()->localToGlobal({});
    host().wheel({0, 0}, 10);
    // Zooming in about one corner and out about a far point brings the scale back to the fit but
    // leaves the canvas displaced, which gives the springy edges something to correct.
    host().wheel({470, 690}, -10);
    EXPECT_DOUBLE_EQ(zoom(), fit());
    EXPECT_NE(container().layerContainer()->localToGlobal({}), origin) << "zoomed out about another point";
    // The canvas returns over a run of frames rather than at once, hence the wait and the
    // tolerance of 0.1.
    host().frames(90);
    const rt::Point settled = container().layerContainer()->localToGlobal({});
    EXPECT_NEAR(settled.x, origin.x, 0.1);
    EXPECT_NEAR(settled.y, origin.y, 0.1);
}

TEST_F(NavigationTest, TheNavigateButtonFollowsTheOptionsPanelDown) {
    const auto& navigate = NavigateController::instance();
    const double closed = navigate->y();
    container().setOptionsOffset(1);
    const double w = container().size().width, h = container().size().height - DocumentContainer::kBottomBand;
    const rt::Point at = container().navigatePosition();
    // The open panel takes 150 units from the top of the button's range. A stored position of 0
    // stands at 200 and 1 at h - 50, so the same fraction lands lower than with the panel closed.
    EXPECT_EQ(navigate->y(), std::floor(50 + 150 + at.y * (h - 150 - 100)));
    EXPECT_EQ(navigate->x(), std::floor(50 + at.x * (w - 100)));
    EXPECT_GT(navigate->y(), closed);
}

// At 240 dpi a screen of 576 x 960 pixels is a workspace of 480 x 800 units.
TEST(NavigateButton, DraggedToTheFarRightOfA480UnitWorkspaceStandsAt430) {
    testing::HeadlessVelmora app;
    ASSERT_NO_FATAL_FAILURE(app.start({576, 960}, true));
    ASSERT_DOUBLE_EQ(app.controller->size().width, 480);
    const auto& navigate = NavigateController::instance();
    navigate->setIsVisible(true);
    // The range is 480 less a margin of 50 on both sides, 380. The starting fraction 0.025 gives
    // 9.5, floored to 9, so the button stands at 59.
    EXPECT_EQ(navigate->x(), 50 + std::floor(0.025 * 380));
    const rt::Rect b = navigate->getBounds(nullptr);
    const rt::Point centre{b.x + b.width / 2, b.y + b.height / 2};
    app.host().touchDown(3, centre);
    // Far beyond the edge, the fraction is held at 1, which gives 50 + 380 = 430. The later drag
    // to -500 is held at 0 and gives 50 on both axes.
    app.host().touchMove(3, {2000, centre.y});
    EXPECT_EQ(navigate->x(), 430);
    EXPECT_DOUBLE_EQ(app.controller->documentContainer()->navigatePosition().x, 1);
    app.host().touchMove(3, {-500, -500});
    EXPECT_EQ(navigate->x(), 50);
    EXPECT_EQ(navigate->y(), 50);
    app.host().touchUp(3, {-500, -500});
}

} // namespace velmora
