/*
 * Drives the application through simulated fingers, mouse and keys, and checks the pencil from the
 * press to the filed stroke. Input goes in through the host in screen pixels, while the canvas is
 * read in document pixels; screen() converts between them. During a stroke the line is an overlay
 * on the bitmap layer, and after the release it is in the canvas raster and filed in
 * NewTimeMachine, from which undo, redo and replay redraw it. Pencil options sit on the tool's
 * type, so they have to be set before the stroke they should affect.
 */
#include "Pictures.h"
#include "app/HeadlessVelmora.h"
#include "app/Velmora.h"

#include "app/events/AdvancedEvent.h"
#include "app/history/NewTimeMachine.h"
#include "app/tools/penciltool/PencilTool.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/render/FramePainter.h"

#include <gtest/gtest.h>
#include <optional>

using velmora::Velmora;
using velmora::history::NewTimeMachine;
using velmora::testing::filedStrokes;
using velmora::testing::HeadlessVelmora;
using velmora::tools::penciltool::PencilSpriteHolder;
using velmora::tools::penciltool::PencilTool;

namespace {

constexpr unsigned kWhite = 0xFFFFFFFF;

// The whole application on a headless 480 x 800 screen at 240 dpi, with the real media, a temporary
// storage folder and the workspace built; positions in the tests are in document pixels.
class VelmoraDrawingTest : public ::testing::Test {
protected:
    // The application is built here but not started, so a test has to call start() before it uses
    // the screen or the canvas.
    void SetUp() override { app.emplace(); }
    void TearDown() override { app.reset(); }

    void start(bool touch = true) { app->start({480, 800}, touch); }
    void run(std::int64_t ms) { app->run(ms); }

    // The screen position of a document point.
    rt::Point screen(rt::Point document) const { return app->screen(document); }

    // One finger drawing through the points, lifted at the last one.
    void stroke(int id, const std::vector<rt::Point>& points) {
        // The loop starts at the first point again, so a stroke through a and b sends: press at a,
        // move to a, move to b, lift at b. The points must not be empty.
        host().touchDown(id, screen(points.front()));
        for (const rt::Point& p : points)
            host().touchMove(id, screen(p));
        host().touchUp(id, screen(points.back()));
    }

    // The options belong to the tool type and not to one stroke, so they hold for each later
    // stroke until they are set again.
    static void setPencil(double size, double intensity) {
        PencilTool::type().optionsHolder().set(QStringLiteral("size"), size);
        PencilTool::type().optionsHolder().set(QStringLiteral("intensity"), intensity);
    }

    rt::Raster& canvas() const { return app->canvas(); }
    unsigned pixel(int x, int y) const { return canvas().getPixel32(x, y); }
    // Whether a pencil's overlay is on the layer: a stroke is being drawn.
    bool drawing() const {
        // The overlay is recognised by its type among the layer's children; a finished stroke has
        // no such child left.
        const auto& layer = *controller()->bitmapLayer();
        for (int i = 0; i < layer.numChildren(); ++i)
            if (std::dynamic_pointer_cast<PencilSpriteHolder>(layer.getChildAt(i)))
                return true;
        return false;
    }

    // The number of rows inked in column x, or of columns inked in row y.
    int inkedInColumn(int x) const {
        // The whole column is scanned, so the result is a line's thickness only where a single
        // horizontal line crosses it.
        int count = 0;
        for (int y = 0; y < canvas().height(); ++y)
            count += pixel(x, y) != kWhite;
        return count;
    }
    int inkedInRow(int y) const {
        int count = 0;
        for (int x = 0; x < canvas().width(); ++x)
            count += pixel(x, y) != kWhite;
        return count;
    }

    const std::shared_ptr<Velmora>& controller() const { return app->controller; }
    rt::HeadlessHost& host() { return app->host(); }

    // Held as an optional so that a test can destroy the application and build a fresh one in the
    // same place.
    std::optional<HeadlessVelmora> app;
};

TEST_F(VelmoraDrawingTest, StartsWithThePencilAndNoPicker) {
    start();
    EXPECT_EQ(controller()->activeToolClass(), &PencilTool::type());
    EXPECT_EQ(controller()->pickers().brushlistMode(), QString());
    EXPECT_FALSE(controller()->pickers().materialListOpen());
}

TEST_F(VelmoraDrawingTest, SelectionCopiesTheColourAndTellsTheToolbars) {
    start();
    int updates = 0;
    rt::Listener counting = controller()->listen(Velmora::TOOL_UPDATE, [&updates](rt::Event&) { ++updates; });
    controller()->dispatchEvent(velmora::events::AdvancedEvent(Velmora::UPDATE_COLOR, 0x336699));
    // Overwrites the option after the colour event, so that the value found below can only have
    // come from the selection.
    PencilTool::type().optionsHolder().set(QStringLiteral("color"), 0);
    controller()->selectToolById(QStringLiteral("pencil"));
    EXPECT_EQ(PencilTool::type().optionsHolder().get(QStringLiteral("color")).toNumber(), 0x336699);
    EXPECT_EQ(updates, 1);
    // An unknown id is ignored: no further update is sent, and the pencil stays the active tool.
    controller()->selectToolById(QStringLiteral("no_such_tool"));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(controller()->activeToolClass(), &PencilTool::type());
}

TEST_F(VelmoraDrawingTest, BuildsToolsByIdExceptThePicker) {
    start();
    // The options given with the id reach the new tool, here a size of 0.25. The picker and an
    // unknown id both give null.
    const auto pencil = controller()->getToolById(QStringLiteral("pencil"), {{QStringLiteral("size"), 0.25}});
    ASSERT_NE(pencil, nullptr);
    EXPECT_DOUBLE_EQ(pencil->size(), 0.25);
    EXPECT_EQ(controller()->getToolById(QStringLiteral("picker"), {}), nullptr);
    EXPECT_EQ(controller()->getToolById(QStringLiteral("no_such_tool"), {}), nullptr);
}

TEST_F(VelmoraDrawingTest, RequestLayerServesTheBitmapLayerAndThePicturesLayer) {
    start();
    // Clearing leaves no active layer. The request with true as its second argument then gives
    // null, while the one without it serves the bitmap layer and makes it the active one.
    controller()->dispatchEvent(velmora::events::AdvancedEvent(Velmora::CLEAR_DOCUMENT));
    EXPECT_EQ(controller()->activeLayer(), nullptr);
    EXPECT_EQ(controller()->requestLayer(QStringLiteral("IBitmapLayer"), true), nullptr);
    const auto layer = controller()->requestLayer(QStringLiteral("IBitmapLayer"));
    EXPECT_EQ(layer.get(), static_cast<velmora::layers::ILayer*>(controller()->bitmapLayer().get()));
    EXPECT_EQ(controller()->activeLayer(), layer);
    EXPECT_EQ(controller()->requestLayer(QStringLiteral("IVectorLayer")).get(),
              static_cast<velmora::layers::ILayer*>(controller()->vectorLayer().get()));
    EXPECT_EQ(controller()->activeLayer(), layer) << "the pictures' layer never becomes the active one";
    // The name of the common interface matches neither layer kind, so the answer is null.
    EXPECT_EQ(controller()->requestLayer(QStringLiteral("ILayer")), nullptr);
}

TEST_F(VelmoraDrawingTest, TwoFingersDrawTwoStrokesWhoseTimesInterleave) {
    start();
    host().touchDown(1, screen({100, 100}));
    host().touchDown(2, screen({300, 100}));
    // The fingers take turns, both reaching y = 140, 180 and 220, so the two strokes grow at the
    // same time and each move must be routed by its touch id.
    for (int step = 1; step <= 3; ++step) {
        host().touchMove(1, screen({100, 100 + 40.0 * step}));
        host().touchMove(2, screen({300, 100 + 40.0 * step}));
    }
    host().touchUp(1, screen({100, 220}));
    host().touchUp(2, screen({300, 220}));

    const auto strokes = filedStrokes();
    ASSERT_EQ(strokes.size(), 2u);
    const auto times = [](const NewTimeMachine::EntryPtr& entry) {
        std::vector<double> t;
        // Starts at 1 because the times are read from the points after the first entry. Five
        // remain, matching the press, three moves and the lift.
        for (std::size_t i = 1; i < entry->entryPoints().size(); ++i)
            t.push_back(entry->entryPoints()[i].get(QStringLiteral("t")).toNumber());
        return t;
    };
    const auto a = times(strokes[0]);
    const auto b = times(strokes[1]);
    ASSERT_EQ(a.size(), 5u);
    ASSERT_EQ(b.size(), 5u);
    // Checks the chain a[1] < b[1] < a[2] < b[2] and so on up to a[4]. The times at index 0 are
    // left out of the comparison.
    for (std::size_t i = 2; i < a.size(); ++i) {
        EXPECT_LT(a[i - 1], b[i - 1]);
        EXPECT_LT(b[i - 1], a[i]);
    }
    EXPECT_NE(pixel(100, 160), kWhite);
    EXPECT_NE(pixel(300, 160), kWhite);
    // Halfway between the two lines nothing is inked; a stroke that mixed up the fingers would
    // join the columns at 100 and 300.
    EXPECT_EQ(pixel(200, 160), kWhite);
}

TEST_F(VelmoraDrawingTest, APressAloneLeavesARoundDotAsWideAsTheLine) {
    start();
    host().touchDown(1, screen({200, 200}));
    host().touchUp(1, screen({200, 200}));
    // The test sets no options, so the expected width is that of size 0.5. The dot may be about a
    // pixel longer along the row than down the column.
    const double width = PencilTool::lineWidth(0.5);
    EXPECT_NEAR(inkedInColumn(200), width, 1.5);
    EXPECT_NEAR(inkedInRow(200), width + 1, 1.5);
    // A square end would ink the corners of the dot's box.
    EXPECT_EQ(pixel(200 + 15, 200 + 15), kWhite);
    ASSERT_EQ(filedStrokes().size(), 1u);
    // Even a press without movement files a stroke, with a length of 3.
    EXPECT_EQ(filedStrokes()[0]->length(), 3);
}

TEST_F(VelmoraDrawingTest, SizeSetsTheLineWidth) {
    // The limits are in inked pixels: size 0.005 still draws a line of exactly one pixel, and size
    // 1 draws one 68 or 69 pixels thick.
    const struct {
        double size;
        int low, high;
    } cases[] = {{0.005, 1, 1}, {1, 68, 69}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // Each case gets a new application, as both lines run along y = 300 and column 200 should
        // hold ink from one of them alone. The pencil is set after start() and before the stroke.
        TearDown();
        SetUp();
        start();
        setPencil(c.size, 1);
        stroke(1, {{100, 300}, {300, 300}});
        EXPECT_GE(inkedInColumn(200), c.low);
        EXPECT_LE(inkedInColumn(200), c.high);
    }
}

TEST_F(VelmoraDrawingTest, HalfIntensityDrawsTheWholeStrokeAtHalfOpacity) {
    start();
    setPencil(0.5, 0.5);
    // The line crosses itself: one drawing of the whole line keeps the crossing as light.
    stroke(1, {{100, 300}, {300, 300}, {300, 400}, {200, 400}, {200, 200}});
    // The point at x = 150 is covered once and the one at x = 200 twice. Half black over white
    // gives 255 / 2 = 127.5; painting the crossing twice would bring it down to about 64.
    for (const rt::Point p : {rt::Point{150, 300}, rt::Point{200, 300}}) {
        const unsigned red = (pixel(int(p.x), int(p.y)) >> 16) & 0xFF;
        EXPECT_NEAR(red, 127.5, 1) << p.x << "," << p.y;
    }
}

// The screen shows while the finger draws what it shows once the line is released into the raster,
// with the small screen's aliased lines and with antialiased ones; a new point repaints the screen
// around the line's end only.
TEST_F(VelmoraDrawingTest, TheLiveLineShowsWhatTheReleasedLineDrawsAndRepaintsAroundItsEnd) {
    start();
    const std::vector<rt::Point> crossing{{100, 300}, {300, 300}, {300, 400},
                                          {200, 400}, {200, 150}, {150, 120}};
    // The screen rectangle around the points from first on.
    const auto around = [&](std::size_t first, int margin) {
        // Works in screen pixels: the box around the chosen points, grown by the margin to make
        // room for the line's thickness, then widened to whole pixels.
        QPolygonF points;
        for (std::size_t i = first; i < crossing.size(); ++i)
            points << screen(crossing[i]).toQt();
        return points.boundingRect().adjusted(-margin, -margin, margin, margin).toAlignedRect();
    };
    for (const rt::StageQuality quality : {rt::StageQuality::Low, rt::StageQuality::Medium}) {
        const bool aliased = quality == rt::StageQuality::Low;
        SCOPED_TRACE(aliased ? "aliased" : "antialiased");
        // Both passes share one application, so the line of the first pass has to be wiped before
        // the second draws in the same place.
        canvas().fillRect(controller()->documentSize(), kWhite);
        host().stage().setQuality(quality);
        setPencil(0.4, 0.5);
        host().touchDown(1, screen(crossing.front()));
        // Stops one point short. The last point is sent later, after a full frame has been
        // painted, so that its own repaint can be measured.
        for (std::size_t i = 1; i + 1 < crossing.size(); ++i)
            host().touchMove(1, screen(crossing[i]));
        run(50);
        rt::FramePainter frames;
        QImage frame(host().render().size(), QImage::Format_RGB32);
        // The full paint gives the painter a frame to compare with. The move that follows is then
        // the change that paintIfChanged() reports, and painted() holds the area it redrew.
        frames.paint(host().stage(), frame);
        host().touchMove(1, screen(crossing.back()));
        ASSERT_TRUE(frames.paintIfChanged(host().stage(), frame));
        const QRect repainted = frames.painted().boundingRect();
        // Six points minus 3 gives index 3, so the box spans the points from (200, 400) by way of
        // (200, 150) to (150, 120), with a margin of 40 pixels.
        EXPECT_TRUE(around(crossing.size() - 3, 40).contains(repainted))
            << "the last two segments, not " << repainted.width() << " x " << repainted.height();

        run(50);
        const QImage live = host().render().copy();
        velmora::testing::keepPicture(live, aliased ? QStringLiteral("pencil_live_aliased")
                                                    : QStringLiteral("pencil_live"));
        // The first segment runs through both points, and the segment going up from (200, 400)
        // passes through the first of them again.
        const rt::Point cross = screen({200, 300}), plain = screen({150, 300});
        EXPECT_EQ(live.pixel(int(cross.x), int(cross.y)), live.pixel(int(plain.x), int(plain.y)))
            << "the crossing is no darker";
        // The finger lifts where its last move ended, so the released line has the same course as
        // the live one and the pictures can be compared.
        host().touchUp(1, screen(crossing.back()));
        run(50);
        ASSERT_FALSE(drawing());
        // Around the line only, as the toolbars may change with the release; antialiased sums added in
        // another order may put a pixel one level off.
        const QRect line = around(0, 20);
        EXPECT_LE(velmora::testing::largestChannelDifference(live.copy(line), host().render().copy(line)), 1);
    }
}

TEST_F(VelmoraDrawingTest, AStrokeLeavingTheDocumentIsClipped) {
    start();
    const double bottom = controller()->documentSize().height;
    // A point 20 pixels below the document's lower edge. The finger goes 40 below it, so an
    // unclipped line would pass over this point.
    const rt::Point outside = screen({240, bottom + 20});
    const QRgb before = host().render().pixel(int(outside.x), int(outside.y));
    host().touchDown(1, screen({240, bottom - 60}));
    host().touchMove(1, screen({240, bottom + 40}));
    EXPECT_EQ(host().render().pixel(int(outside.x), int(outside.y)), before);
    host().touchUp(1, screen({240, bottom + 40}));
    // The clipping must not cut too much either: the document's last row is inked.
    EXPECT_NE(pixel(240, canvas().height() - 1), kWhite);
}

TEST_F(VelmoraDrawingTest, ReplayFromTheStartGivesTheLivePixels) {
    start();
    setPencil(0.3, 0.5);
    stroke(1, {{50, 50}, {400, 300}, {100, 500}});
    // The strokes differ in size and intensity, so a replay that used the current options for all
    // of them would not give the same pixels.
    setPencil(1, 1);
    stroke(2, {{300, 80}, {320, 600}});
    setPencil(0.7, 0.4);
    stroke(3, {{20, 400}, {460, 420}, {240, 100}, {240, 650}});
    // A copy is needed because setProgress() redraws the same raster.
    const auto live = canvas().clone();

    // The third stroke crosses row 420, so an empty row shows that the canvas really went back
    // before progress 1 draws it all again.
    NewTimeMachine::setProgress(0);
    EXPECT_EQ(inkedInRow(420), 0);
    NewTimeMachine::setProgress(1);
    EXPECT_TRUE(canvas().equals(*live));
}

TEST_F(VelmoraDrawingTest, TouchRoutingStartsToolsOnlyInsideTheDocumentAndTheAllowedPresent) {
    start();
    // The document shrinks to 150 x 300, which puts the press at (200, 200) outside it. The touch
    // point is still recorded, in document pixels, but no stroke starts.
    controller()->dispatchEvent(
        velmora::events::AdvancedEvent(Velmora::DOCUMENT_RESIZE_REQUEST,
                                       rt::Value::ref(std::make_shared<rt::Rect>(rt::Rect{0, 0, 150, 300}))));
    host().touchDown(4, screen({200, 200}));
    ASSERT_EQ(controller()->touchPoints().count(4), 1u);
    EXPECT_NEAR(controller()->touchPoints().at(4).x, 200, 1e-6);
    EXPECT_NEAR(controller()->touchPoints().at(4).y, 200, 1e-6);
    EXPECT_FALSE(drawing());
    host().touchUp(4, screen({200, 200}));

    stroke(1, {{20, 20}, {100, 100}});
    stroke(2, {{20, 200}, {100, 250}});
    // With the history moved back to 0.3 a press inside the document starts nothing, and the two
    // filed strokes are kept.
    NewTimeMachine::setProgress(0.3);
    host().touchDown(3, screen({50, 50}));
    EXPECT_FALSE(drawing());
    host().touchUp(3, screen({50, 50}));
    EXPECT_EQ(filedStrokes().size(), 2u);
}

TEST_F(VelmoraDrawingTest, APointerDeviceDrawsWithTheMouse) {
    // Without touch the same pencil follows the mouse: the overlay is there while the button is
    // down, and the release files one stroke.
    start(false);
    host().mouseDown(screen({100, 100}));
    host().mouseMove(screen({200, 100}));
    EXPECT_TRUE(drawing());
    host().mouseUp(screen({200, 100}));
    EXPECT_FALSE(drawing());
    EXPECT_NE(pixel(150, 100), kWhite);
    ASSERT_EQ(filedStrokes().size(), 1u);
}

TEST_F(VelmoraDrawingTest, ControlKeysUndoAndRedo) {
    start();
    stroke(1, {{50, 100}, {400, 100}});
    const auto afterFirst = canvas().clone();
    stroke(1, {{50, 300}, {400, 300}});
    const auto afterSecond = canvas().clone();
    // The steps build on each other: undo, redo, undo, then redo by Shift with Z. The last one, Z
    // without Control, must leave the canvas as it was.
    const struct {
        unsigned key;
        Qt::KeyboardModifiers modifiers;
        const rt::Raster* expected;
    } keys[] = {
        {'Z', Qt::ControlModifier, afterFirst.get()},
        {'Y', Qt::ControlModifier, afterSecond.get()},
        {'Z', Qt::ControlModifier, afterFirst.get()},
        {'Z', Qt::ControlModifier | Qt::ShiftModifier, afterSecond.get()},
        {'Z', Qt::NoModifier, afterSecond.get()},
    };
    for (const auto& k : keys) {
        host().input().keyDown(k.key, 0, k.modifiers);
        host().input().keyUp(k.key, 0, k.modifiers);
        EXPECT_TRUE(canvas().equals(*k.expected)) << char(k.key) << " " << int(k.modifiers);
    }
}

} // namespace
