#include "app/DocumentContainer.h"

#include "app/controller/ScreenFit.h"
#include "app/events/AdvancedEvent.h"
#include "app/layers/bitmaplayer/BitmapLayer.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/time/Clock.h"
#include "runtime/time/Tweener.h"
#include "support/ControllerStandIn.h"

#include <gtest/gtest.h>

using velmora::DocumentContainer;
using velmora::DocumentContainerPtr;
using velmora::layers::bitmaplayer::BitmapLayer;
using velmora::testing::ControllerStandIn;

namespace {

// The springy edges stop once a frame moves the canvas less than kRestMove, a third of what is left.
constexpr double kRest = 3 * DocumentContainer::kRestMove;

// A workspace as the controller builds it: the owner scaled by the screen fit on a headless stage,
// the container in it and one bitmap layer on the canvas, with the fade-in over.
class DocumentContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tweens are kept class-wide, so any that an earlier test left behind would otherwise go
        // on stepping in this one.
        rt::Tweener::removeAllTweens();
        rt::Clock::reset();
    }

    // Runs before the fixture's members are destroyed, so the tweens of this workspace are ended
    // while its objects still exist.
    void TearDown() override { rt::Tweener::removeAllTweens(); }

    // Builds the workspace for a screen of width x height pixels at dpi.
    void build(int width, int height, double dpi) {
        host = std::make_unique<rt::HeadlessHost>(QSize(width, height));
        // Only screens wider than 2000 pixels get a factor above 1: 2560 gives 1.28, while 480 and
        // 1536 both give 1.
        const double docScale = std::max(width / 2000.0, 1.0);
        fit = velmora::controller::ScreenFit::compute(width, height, dpi, docScale);
        owner = host->stage().addChild(ControllerStandIn::create());
        owner->setScaleX(fit.scale);
        owner->setScaleY(fit.scale);
        owner->setStageSize({fit.unitsWide(), fit.unitsHigh(), fit.width, fit.height});
        owner->setDocumentSize(
            velmora::controller::ScreenFit::documentArea(width, height, fit.scale, docScale));
        container = owner->addChild(DocumentContainer::create(*owner));
        layer = BitmapLayer::create(*owner);
        container->layerContainer()->addChild(layer);
        container->setScale(fit.documentScale);
        // Passes the half second before the fade, the fade itself and the settling of the edge
        // springs, so a test starts with the canvas at rest.
        host->advance(1500);
    }

    // The phone of the usual examples: 480 x 800 pixels at 240 dpi, 465 x 775 units.
    void buildPhone() { build(480, 800, 240); }

    // Screen pixels of a point in the container's units.
    rt::Point onScreen(rt::Point units) const { return container->localToGlobal(units); }

    // Position of the canvas in the container's units; a negative value means that its left or top
    // side lies beyond the edge.
    rt::Point canvas() const { return {container->layerContainer()->x(), container->layerContainer()->y()}; }

    // Writes to the canvas node itself, past the container's own scaling and panning.
    void placeCanvas(rt::Point at) {
        container->layerContainer()->setX(at.x);
        container->layerContainer()->setY(at.y);
    }

    // Zooms in so that the canvas can move freely inside its edges.
    void zoomIn() {
        // On the phone this makes the canvas 930 x 1368 units over a free area of 465 x 684, so at
        // -200, -200 it has room to move in all four directions.
        container->layerContainer()->setScaleX(2 * container->contentScale());
        container->layerContainer()->setScaleY(2 * container->contentScale());
        placeCanvas({-200, -200});
    }

    void allowPanning(bool allowed = true) {
        // The container asks this callback whether a touch may pan. It holds its own copy of the
        // flag, so it stays valid after this call returns.
        container->setPanPermission([allowed] { return allowed; });
    }

    // Stands for "still moving": the container is expected to listen for frames while the canvas
    // has some way to go and to drop the listener once it rests.
    bool frameCallbackRegistered() const { return container->hasEventListener(rt::Event::ENTER_FRAME); }

    void dispatchRequest(const QString& type) {
        // The overlay is the container's topmost child, so a request sent from it passes the
        // container first and the controller above it only afterwards.
        container->sharedArea()->dispatchEvent(velmora::events::AdvancedEvent(type, {}, true));
    }

    // Members are destroyed in reverse order, so the host and its stage go last, after the
    // fixture's own references to the nodes on it.
    std::unique_ptr<rt::HeadlessHost> host;
    velmora::controller::ScreenFit fit;
    std::shared_ptr<ControllerStandIn> owner;
    DocumentContainerPtr container;
    std::shared_ptr<BitmapLayer> layer;
};

TEST_F(DocumentContainerTest, FitScaleCoversTheWorkspaceAndTheCanvasRestsInsideItsEdges) {
    struct Case {
        int width, height;
        double dpi;
        double coverage; // of the workspace width and of its height above the bottom band
        rt::Point rest;  // fraction of the free room left of and above the canvas
    };
    // With a coverage of 0.97, 3 % of the width stays free; 0.6 of that, or 1.8 % of the width,
    // lies left of the canvas and 1.2 % right of it. The phone's canvas fills the area, so no room
    // is left to share out.
    const Case cases[] = {
        {480, 800, 240, 1, {0, 0}},
        {1536, 2048, 264, 0.97, {0.6, 0.4}},
        {2560, 1600, 160, 0.97, {0.6, 0.4}},
    };
    for (const Case& c : cases) {
        build(c.width, c.height, c.dpi);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const rt::Rect& size = container->size();
        EXPECT_DOUBLE_EQ(size.width, fit.unitsWide());
        EXPECT_DOUBLE_EQ(size.height, fit.unitsHigh());
        EXPECT_DOUBLE_EQ(container->contentScale(), fit.documentScale);
        const double lw = owner->documentSize().width * container->layerContainer()->scaleX();
        const double lh = owner->documentSize().height * container->layerContainer()->scaleY();
        EXPECT_NEAR(lw, c.coverage * size.width, 1e-9);
        // The bottom band takes 91 units off the height: on the phone 775 - 91 leaves 684 for the
        // canvas.
        EXPECT_NEAR(lh, c.coverage * (size.height - 91), 1e-9);
        EXPECT_NEAR(canvas().x, c.rest.x * (size.width - lw), kRest);
        EXPECT_NEAR(canvas().y, c.rest.y * (size.height - 91 - lh), kRest);
        EXPECT_FALSE(frameCallbackRegistered());
    }
}

TEST_F(DocumentContainerTest, CanvasFadesInAfterHalfASecond) {
    // Set up by hand, because build() runs the clock past the fade that is measured here.
    host = std::make_unique<rt::HeadlessHost>();
    owner = host->stage().addChild(ControllerStandIn::create());
    owner->setStageSize({480, 800, 480, 800});
    container = owner->addChild(DocumentContainer::create(*owner));
    const auto& canvasNode = *container->layerContainer();
    EXPECT_EQ(container->offset(), 1);
    EXPECT_EQ(canvasNode.alpha(), 0);
    host->advance(500);
    EXPECT_EQ(canvasNode.alpha(), 0);
    // At 750 ms the fade is under way but not over, hence bounds instead of an exact value; at
    // 1050 ms both offset and alpha must have reached their ends exactly.
    host->advance(250);
    EXPECT_GT(canvasNode.alpha(), 0.9);
    EXPECT_LT(canvasNode.alpha(), 1);
    host->advance(300);
    EXPECT_EQ(container->offset(), 0);
    EXPECT_EQ(canvasNode.alpha(), 1);
    EXPECT_EQ(container->toolsOffset(), 0);
    EXPECT_FALSE(container->optionsOn());
    EXPECT_TRUE(container->toolsOn());
}

TEST_F(DocumentContainerTest, OvershootPastAnEdgeShrinksByAThirdEachFrameThenTheCallbackGoes) {
    buildPhone();
    placeCanvas({90, 0});
    // Setting the scale it already has changes no size, but makes the container deal with a
    // position that was written straight to the node.
    container->setScale(container->contentScale());
    // Each frame takes away a third of the distance to the edge at 0: 90 - 30 = 60, 60 - 20 = 40,
    // 40 - 13.33 = 26.67.
    const double expected[] = {60, 40, 80.0 / 3};
    for (double x : expected) {
        host->frames(1);
        EXPECT_NEAR(canvas().x, x, 1e-9);
    }
    EXPECT_TRUE(frameCallbackRegistered());
    // The spring only approaches 0 and is cut off near it, so the resting place is compared within
    // kRest and not exactly.
    host->frames(60);
    EXPECT_NEAR(canvas().x, 0, kRest);
    EXPECT_FALSE(frameCallbackRegistered());
}

TEST_F(DocumentContainerTest, AFlickCoastsWithDecayingSpeedAfterTheFingerLifts) {
    buildPhone();
    allowPanning();
    zoomIn();
    host->touchDown(3, onScreen({200, 300}));
    EXPECT_TRUE(container->isMoving());
    EXPECT_EQ(container->layerTouchName(), 3);
    host->touchMove(3, onScreen({212, 295}));
    host->touchUp(3, onScreen({212, 295}));
    EXPECT_FALSE(container->isMoving());
    EXPECT_EQ(container->layerTouchName(), -1);
    // The speed is the finger's last move in container units: 212 - 200 = 12 and 295 - 300 = -5.
    EXPECT_NEAR(container->speed().x, 12, 1e-9);
    EXPECT_NEAR(container->speed().y, -5, 1e-9);

    // No frame has run since the touch, so the canvas has not moved yet; the first frame applies
    // the full 12, -5.
    rt::Point expected = canvas();
    rt::Point step{12, -5};
    while (step.x != 0 || step.y != 0) {
        expected = expected + step;
        host->frames(1);
        ASSERT_NEAR(canvas().x, expected.x, 1e-9);
        ASSERT_NEAR(canvas().y, expected.y, 1e-9);
        // Each axis slows by a tenth per frame and stops by itself below 0.05: x moves for 53
        // frames and y for 44. In all x gains about 119.5, from -200 to about -80, so the canvas
        // never reaches its left edge and no spring mixes in.
        for (double* v : {&step.x, &step.y})
            *v = std::abs(*v * 0.9) < 0.05 ? 0 : *v * 0.9;
    }
    // One more frame with zero speed must neither move the canvas nor leave the frame listener
    // registered.
    host->frames(1);
    EXPECT_NEAR(canvas().x, expected.x, 1e-9);
    EXPECT_NEAR(canvas().y, expected.y, 1e-9);
    EXPECT_FALSE(frameCallbackRegistered());
}

TEST_F(DocumentContainerTest, OnlyAPermittedTouchPans) {
    buildPhone();
    zoomIn();
    // The first pass covers a container that was never given a permission callback at all, not one
    // whose callback refuses.
    for (bool allowed : {false, true}) {
        if (allowed)
            allowPanning();
        const rt::Point before = canvas();
        host->touchDown(1, onScreen({200, 300}));
        host->touchMove(1, onScreen({230, 300}));
        host->touchUp(1, onScreen({230, 300}));
        // The pan reaches the canvas with the next frame, not with the touch events, so one frame
        // has to run before the position is read.
        host->frames(1);
        EXPECT_NEAR(canvas().x - before.x, allowed ? 30 : 0, 1e-9) << allowed;
    }
}

TEST_F(DocumentContainerTest, ASecondFingerEndsThePanAndTheFirstNoLongerMovesIt) {
    buildPhone();
    allowPanning();
    zoomIn();
    const rt::Point before = canvas();
    host->touchDown(1, onScreen({100, 300}));
    // The second touch cancels the pan before the first finger has moved, so its later 50 units
    // must leave neither an offset nor a speed to coast with.
    host->touchDown(2, onScreen({300, 300}));
    EXPECT_FALSE(container->isMoving());
    EXPECT_EQ(container->layerTouchName(), -1);
    host->touchMove(1, onScreen({150, 300}));
    host->touchUp(1, onScreen({150, 300}));
    host->frames(5);
    EXPECT_EQ(canvas(), before);
    EXPECT_EQ(container->speed(), (rt::Point{0, 0}));
}

TEST_F(DocumentContainerTest, PanelOffsetsSlideAndTheCanvasSpringsDownWithTheOptionsPanel) {
    buildPhone();
    dispatchRequest(DocumentContainer::TOGGLE_OPTIONS);
    EXPECT_TRUE(container->optionsOn());
    host->advance(1000);
    EXPECT_EQ(container->optionsOffset(), 1);
    // With the options panel fully open the canvas rests 150 units lower; closing it brings the
    // edge back to 0.
    EXPECT_NEAR(canvas().y, 150, kRest);
    EXPECT_FALSE(frameCallbackRegistered());

    dispatchRequest(DocumentContainer::TOGGLE_OPTIONS);
    host->advance(1000);
    EXPECT_FALSE(container->optionsOn());
    EXPECT_EQ(container->optionsOffset(), 0);
    EXPECT_NEAR(canvas().y, 0, kRest);

    // The first toggle hides the tools (offset 1) and the second shows them again (offset 0); 250
    // ms must be enough to reach either value exactly.
    for (const double hidden : {1.0, 0.0}) {
        dispatchRequest(DocumentContainer::TOGGLE_TOOLS);
        EXPECT_EQ(container->toolsOn(), hidden == 0);
        host->advance(250);
        EXPECT_EQ(container->toolsOffset(), hidden);
    }
}

TEST_F(DocumentContainerTest, ClearDocumentReturnsToFitScaleRecentredAndReachesTheController) {
    buildPhone();
    zoomIn();
    dispatchRequest(DocumentContainer::TOGGLE_OPTIONS);
    host->advance(1000);
    int reachedOwner = 0;
    auto token = owner->listen(DocumentContainer::CLEAR_DOCUMENT, [&](rt::Event&) { ++reachedOwner; });
    dispatchRequest(DocumentContainer::CLEAR_DOCUMENT);
    EXPECT_EQ(reachedOwner, 1);
    EXPECT_FALSE(container->optionsOn());
    EXPECT_EQ(container->layerContainer()->scaleX(), container->contentScale());
    EXPECT_NEAR(canvas().x, 0, 1e-9);
    // Recentring uses the full height, bottom band included: 775 - 684 leaves 91 units, half of
    // them above the canvas. The edge spring then pulls it from 45.5 up to 0 during the following
    // two seconds.
    EXPECT_NEAR(canvas().y, 91.0 / 2, 1e-9);
    host->advance(2000);
    EXPECT_NEAR(canvas().y, 0, kRest);
    EXPECT_FALSE(frameCallbackRegistered());
}

TEST_F(DocumentContainerTest, ColourPreviewShowsOnceAboveTheCanvasAndGoesWhenTheColourIsChosen) {
    buildPhone();
    int built = 0;
    container->setPreviewFactory([&built] {
        ++built;
        return rt::Sprite::create();
    });
    int reachedOwner = 0;
    auto changing = owner->listen(DocumentContainer::CHANGING_COLOR, [&](rt::Event&) { ++reachedOwner; });
    auto changed = owner->listen(DocumentContainer::COLOR_CHANGED, [&](rt::Event&) { ++reachedOwner; });

    // A chosen colour with no preview on show must be harmless and must not build one.
    dispatchRequest(DocumentContainer::COLOR_CHANGED);
    EXPECT_EQ(container->colorExample(), nullptr);
    for (int i = 0; i < 2; ++i)
        dispatchRequest(DocumentContainer::CHANGING_COLOR);
    const auto preview = container->colorExample();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(container->getChildIndex(preview), container->getChildIndex(container->layerContainer()) + 1);
    // 232 is the whole part of half the 465 units of width, and 342 is half of the 684 units above
    // the bottom band.
    EXPECT_EQ(preview->x(), 232);
    EXPECT_EQ(preview->y(), 342);

    dispatchRequest(DocumentContainer::COLOR_CHANGED);
    EXPECT_EQ(preview->parent(), nullptr);
    // The preview was only taken off the container, so the same object comes back and the factory
    // is not called again.
    dispatchRequest(DocumentContainer::CHANGING_COLOR);
    EXPECT_EQ(preview->parent(), container.get());
    EXPECT_EQ(built, 1);
    // Unlike CLEAR_DOCUMENT, the two colour requests end at the container.
    EXPECT_EQ(reachedOwner, 0);
}

TEST_F(DocumentContainerTest, ClearDestroysTheLayersAndTheOverlayBelongsToTheLiveContainer) {
    buildPhone();
    EXPECT_EQ(DocumentContainer::sharedArea(), container->getChildAt(container->numChildren() - 1));
    container->clear();
    EXPECT_EQ(container->layerContainer()->numChildren(), 0);
    // The fixture's own pointer keeps the layer object alive, so it can still be asked whether it
    // was destroyed.
    EXPECT_FALSE(layer->is_ok());
    EXPECT_TRUE(BitmapLayer::list().empty());
    // Both the parent and the fixture hold the container; only when both let go does it die and
    // take the class-wide overlay with it.
    owner->removeChild(container);
    container.reset();
    EXPECT_EQ(DocumentContainer::sharedArea(), nullptr);
}

TEST_F(DocumentContainerTest, TouchesOnTheCanvasReachTheLayerContainer) {
    buildPhone();
    rt::Point local{-1, -1};
    auto token = container->layerContainer()->listen(rt::TouchEvent::TOUCH_BEGIN, [&](rt::Event& e) {
        const auto& touch = *e.as<rt::TouchEvent>();
        EXPECT_EQ(touch.target(), container->layerContainer().get());
        local = {touch.localX, touch.localY};
    });
    host->touchDown(1, {240, 400});
    // On the phone the document's scale and the screen fit cancel out, so a point on the canvas
    // has the same numbers as its screen pixel.
    EXPECT_NEAR(local.x, 240, 1e-9);
    EXPECT_NEAR(local.y, 400, 1e-9);
}

} // namespace

namespace {

TEST_F(DocumentContainerTest, WorkspaceShowsTheWhiteCanvasAboveTheBottomBand) {
    buildPhone();
    layer->bitmap()->fillRect({100, 100, 50, 50}, 0xFF2060C0);
    // The grey ground shows through wherever the stage paints nothing, so a white pixel proves
    // that the canvas was drawn there.
    rt::Raster shot(480, 800, false, 0xFF808080);
    shot.draw(host->stage());
    // 91 units at a fit of 480 / 465 are about 93.9 pixels, so the band starts near 706: row 705
    // is still canvas and row 726 is well inside the band.
    const double bandTop = 800 - 91 * fit.scale;
    // Below the canvas the toolbar's band shows its own paper.
    const auto& band = container->bottomToolset()->background();
    // The expected colour is read from the band's own bitmap at the matching point, so the test
    // does not depend on how the band looks.
    const rt::Point inBand = band->globalToLocal({240, bandTop + 20});
    const std::tuple<int, int, unsigned> pixels[] = {
        {0, 0, 0xFFFFFFFF},
        {479, int(bandTop) - 1, 0xFFFFFFFF},
        {120, 120, 0xFF2060C0},
        {240, int(bandTop) + 20, band->bitmapData()->getPixel32(int(inBand.x), int(inBand.y))},
    };
    for (const auto& [x, y, argb] : pixels)
        EXPECT_EQ(shot.getPixel32(x, y), argb) << x << "," << y;
}

} // namespace
