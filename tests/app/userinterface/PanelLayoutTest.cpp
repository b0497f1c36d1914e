#include "app/DocumentContainer.h"
#include "app/controller/ScreenFit.h"
#include "app/interfaceelements/timemachinebox/TimeMachineBox.h"
#include "app/utils/SaturationController.h"
#include "runtime/display/NodePath.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/time/Clock.h"
#include "runtime/time/Tweener.h"
#include "support/ControllerStandIn.h"

#include <gtest/gtest.h>

using velmora::DocumentContainer;
using velmora::interfaceelements::timemachinebox::TimeMachineBox;
using velmora::testing::ControllerStandIn;
using velmora::utils::SaturationController;

namespace {

// The two panels as the document container lays them out for a workspace of a given size in
// controller units, on a headless stage one unit per pixel.
class PanelLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Tweener::removeAllTweens();
        rt::Clock::reset();
        TimeMachineBox::resetInstance();
    }
    // Releases in the reverse order of creation, the container before the controller it was
    // created from and the host last. The shared box and the tweens follow, once the container is
    // gone.
    void TearDown() override {
        container.reset();
        owner.reset();
        host.reset();
        TimeMachineBox::resetInstance();
        rt::Tweener::removeAllTweens();
    }

    void build(double width, double height) {
        host = std::make_unique<rt::HeadlessHost>(QSize(int(width), int(height)));
        owner = host->stage().addChild(ControllerStandIn::create());
        owner->setStageSize({width, height, width, height});
        // Both sizes are set before the container is created from the controller, so that they are
        // in place when it lays itself out.
        owner->setDocumentSize(velmora::controller::ScreenFit::documentArea(width, height));
        container = owner->addChild(DocumentContainer::create(*owner));
        host->advance(1500);
    }
    // The tests use the result without a null check, so the name must exist in the container.
    rt::DisplayObjectPtr piece(const char* name) const {
        return rt::NodePath::find(*container, QString::fromLatin1(name));
    }

    std::unique_ptr<rt::HeadlessHost> host;
    std::shared_ptr<ControllerStandIn> owner;
    std::shared_ptr<DocumentContainer> container;
};

TEST_F(PanelLayoutTest, A480UnitWorkspaceCentresTheRowAndTilesA482By150Background) {
    build(480, 800);
    EXPECT_EQ(container->bottomToolset()->toolset()->x(), 86);
    const auto& background = container->optionsToolset()->background();
    ASSERT_NE(background->bitmapData(), nullptr);
    EXPECT_EQ(background->bitmapData()->width(), 482);
    EXPECT_EQ(background->bitmapData()->height(), 150);
    // The options panel stands at x 240, so a background from -241 that is 482 wide covers -1 to
    // 481, one unit past either edge of the workspace.
    EXPECT_EQ(background->x(), -241);
    EXPECT_EQ(background->y(), -35);
    EXPECT_EQ(piece("undo_btn")->x(), -241);
    EXPECT_EQ(piece("redo_btn")->x(), 241);
    EXPECT_EQ(container->optionsToolset()->x(), 240);
    EXPECT_EQ(container->bottomToolset()->y(), 800 - 84);
    EXPECT_EQ(piece("tools_btn")->x(), 482);
    EXPECT_EQ(container->bottomToolset()->background()->bitmapData()->width(), 482);
}

TEST_F(PanelLayoutTest, ThePlaybackStripStaysCentredInItsFrameAtAnyWidth) {
    for (const double width : {465.0, 768.0, 1200.0}) {
        build(width, 800);
        const auto frame = piece("tm_bg_cl");
        // The box is not reset between the three builds, so the same instance has to follow each
        // new width.
        const auto& panel = TimeMachineBox::instance();
        EXPECT_EQ(frame->x(), std::floor((width + 2 - frame->width()) / 2)) << width;
        EXPECT_EQ(panel->x(), frame->x() + 17) << width;
        EXPECT_EQ(panel->y(), frame->y() + 17) << width;
        EXPECT_EQ(panel->size().width, 318) << width;
    }
}

TEST_F(PanelLayoutTest, TheOptionsPanelShowsFromFivePercentAndSlidesDownFromAbove) {
    build(480, 800);
    struct Case {
        double offset;
        bool visible;
        double y;
    };
    // The height follows 35 - 150 * (1 - offset): -115 at 0, -107.5 at 0.05 and 35 at 1. The panel
    // moves below the threshold too, only unseen.
    for (const Case& c : {Case{0, false, -115}, Case{0.04, false, 35 - 150 * 0.96},
                          Case{0.05, true, 35 - 150 * 0.95}, Case{1, true, 35}}) {
        container->setOptionsOffset(c.offset);
        EXPECT_EQ(container->optionsToolset()->visible(), c.visible) << c.offset;
        EXPECT_NEAR(container->optionsToolset()->y(), c.y, 1e-9) << c.offset;
    }
}

TEST_F(PanelLayoutTest, TheNavigateButtonStartsDimmed) {
    build(480, 800);
    EXPECT_EQ(piece("btn_navigate")->alpha(), 0.5);
}

TEST_F(PanelLayoutTest, APulseOnAHalfTransparentButtonKeepsItsOpacity) {
    build(480, 800);
    const auto button = piece("btn_navigate");
    const auto pulse = SaturationController::create(button, 0.69);
    host->advance(100);
    // The pulse brightens through the colour transform, here to 1.95 * 0.69 = 1.3455, and leaves
    // its alpha multiplier at 1. The button's own alpha of 0.5 therefore stays the whole of its
    // opacity.
    EXPECT_NEAR(button->colorTransform().redMultiplier, 1.95 * 0.69, 1e-9);
    EXPECT_EQ(button->colorTransform().blueMultiplier, button->colorTransform().redMultiplier);
    EXPECT_EQ(button->colorTransform().alphaMultiplier, 1);
    EXPECT_EQ(button->alpha(), 0.5);
    EXPECT_EQ(button->concatenatedAlpha(), 0.5);
    host->advance(500);
    EXPECT_TRUE(pulse->finished());
    EXPECT_TRUE(button->colorTransform().isIdentity());
    EXPECT_EQ(button->alpha(), 0.5);
}

} // namespace
