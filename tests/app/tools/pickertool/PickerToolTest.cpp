#include "app/tools/PaintingOwner.h"

#include "app/events/AdvancedEvent.h"
#include "app/tools/ToolClass.h"
#include "app/tools/pickertool/PickerTool.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"

#include <gtest/gtest.h>

using velmora::events::AdvancedEvent;
using velmora::testing::PaintingOwner;
using velmora::tools::pickertool::PickerTool;

namespace {

class PickerToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage->addChild(owner);
        picked_ = owner->listen(PickerTool::FORCE_COLOR, [this](rt::Event& event) {
            const auto& sent = static_cast<const AdvancedEvent&>(event);
            EXPECT_TRUE(sent.bubbles());
            colors.push_back(static_cast<unsigned>(sent.data().toNumber()));
        });
    }

    rt::StagePtr stage = rt::Stage::create(40, 40);
    std::shared_ptr<PaintingOwner> owner = PaintingOwner::create(40, 40);
    std::vector<unsigned> colors;
    rt::Listener picked_;
};

} // namespace

TEST_F(PickerToolTest, SampleIsTheMeanOfTheSevenBySevenBlock) {
    struct Case {
        const char* name;
        unsigned fill; // of a 20 x 20 canvas
        QPoint odd;    // one pixel of the other colour, black on white or white on black
        rt::Point at;
        unsigned color;
    };
    const Case cases[] = {
        {"one colour", 0xFF3366CC, {-1, -1}, {10, 10}, 0x3366CC},
        // At the corner 4 x 4 canvas pixels are inside the block and 33 are white padding.
        {"corner: 16 black canvas pixels, 33 white", 0xFF000000, {-1, -1}, {0, 0}, 0xABABAB},
        {"48 black and 1 white give 255 / 49", 0xFF000000, {10, 10}, {10, 10}, 0x050505},
        // 3.5 - 3 rounds up to 1, so the block misses the black pixel at (0, 0); 3.4 keeps it.
        {"halves round upward", 0xFFFFFFFF, {0, 0}, {3.5, 3.5}, 0xFFFFFF},
        {"just below the half", 0xFFFFFFFF, {0, 0}, {3.4, 3.4}, 0xF9F9F9},
    };
    for (const Case& c : cases) {
        rt::Raster canvas(20, 20, false, c.fill);
        canvas.setPixel(c.odd.x(), c.odd.y(), ~c.fill & 0xFFFFFF);
        EXPECT_EQ(PickerTool::sample(canvas, c.at), c.color) << c.name;
    }
}

TEST_F(PickerToolTest, PicksAtThePressAndOnEveryMoveUntilTheRelease) {
    owner->raster().fillRect({20, 0, 20, 40}, 0xFF3366CCu);
    PickerTool picker(nullptr, {});
    EXPECT_TRUE(picker.ready());
    owner->pointer = {5, 5};
    picker.initDrawing(*owner);
    owner->pointer = {30, 20};
    stage->dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_MOVE));
    stage->dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_UP));
    stage->dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_MOVE));
    EXPECT_EQ(colors, (std::vector<unsigned>{0xFFFFFF, 0x3366CC}));
    EXPECT_EQ(picker.impactData().size(), 1u) << "nothing is recorded";
}

TEST_F(PickerToolTest, PicksNothingWithoutAnActiveLayer) {
    owner->serveLayer = false;
    PickerTool picker(nullptr, {});
    picker.initDrawing(*owner);
    stage->dispatchEvent(rt::MouseEvent(rt::MouseEvent::MOUSE_MOVE));
    picker.stopDrawing();
    EXPECT_TRUE(colors.empty());
}
