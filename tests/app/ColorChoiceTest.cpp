/*
 * Drives the palette and the picker tool with mouse input and checks when a choice becomes the
 * application colour. A press on the palette square shows the preview with the old colour, a move
 * changes only the preview, and the lift commits the colour and hides the preview. The picker tool
 * takes its colour straight from the canvas instead. The marker points are class-wide, so they are
 * reset around each test.
 */
#include "app/HeadlessVelmora.h"
#include "app/interfaceelements/ColorExample.h"
#include "app/optionspackage/elements/PaletteElement.h"
#include "runtime/display/NodePath.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

namespace velmora {

using interfaceelements::ColorExample;
using optionspackage::elements::PaletteElement;
using optionspackage::elements::assets::paletteassets::ColorPicker;
using optionspackage::elements::assets::paletteassets::PalettePicker;

namespace {

// The running application on a 480 x 800 phone with the mouse, choosing colours on its palette.
class ColorChoiceTest : public ::testing::Test, public testing::HeadlessVelmora {
protected:
    void SetUp() override {
        // Reset before start() builds the palette, so a marker left by an earlier test cannot
        // decide the first colour.
        PalettePicker::resetPoint();
        ColorPicker::resetPoint();
        ASSERT_NO_FATAL_FAILURE(start());
        palette = std::dynamic_pointer_cast<PaletteElement>(rt::NodePath::find(host().stage(), "palette_cl"));
        ASSERT_NE(palette, nullptr);
    }
    void TearDown() override {
        PalettePicker::resetPoint();
        ColorPicker::resetPoint();
    }
    rt::Point onSquare(rt::Point point) const {
        // Points are given in the coordinates of the square's child "h", the same ones sampleAt()
        // takes, and turned into stage positions for the mouse.
        return rt::NodePath::find(*palette->square(), "h")->localToGlobal(point);
    }
    std::shared_ptr<ColorExample> preview() const {
        // Null until the first choice has made a preview, so callers check it before use.
        return std::dynamic_pointer_cast<ColorExample>(controller->documentContainer()->colorExample());
    }

    std::shared_ptr<PaletteElement> palette;
};

} // namespace

TEST_F(ColorChoiceTest, ThePaletteStartsTheApplicationColour) {
    EXPECT_EQ(controller->activeColor(), palette->square()->color());
}

TEST_F(ColorChoiceTest, ThePreviewShowsTheCurrentColourFirstThenTheColourUnderTheMarker) {
    setColor(0x123456);
    host().mouseDown(onSquare({60, 10}));
    ASSERT_NE(preview(), nullptr);
    EXPECT_TRUE(preview()->isVisible());
    EXPECT_EQ(preview()->shownColor(), 0x123456u);
    host().mouseMove(onSquare({70, 20}));
    const unsigned chosen = palette->square()->sampleAt({70, 20});
    EXPECT_EQ(preview()->shownColor(), chosen);
    EXPECT_EQ(controller->activeColor(), 0x123456u) << "nothing committed before the lift";
    host().mouseUp(onSquare({70, 20}));
    EXPECT_FALSE(preview()->isVisible());
    EXPECT_EQ(controller->activeColor(), chosen);
    // The preview is made once and shown again on the next choice.
    const auto first = preview();
    host().mouseDown(onSquare({10, 10}));
    EXPECT_EQ(preview(), first);
    EXPECT_EQ(first->parent(), controller->documentContainer().get());
    host().mouseUp(onSquare({10, 10}));
}

TEST_F(ColorChoiceTest, ThePickerToolMakesTheColourUnderItTheApplicationColourExactly) {
    // A first stroke gives the picker a layer to read.
    stroke({{300, 300}, {310, 310}});
    // Painted straight onto the canvas with full alpha. The tap at (120, 120) falls inside the 40
    // x 40 square, and the expected colour is the same value without its alpha byte.
    canvas().fillRect({100, 100, 40, 40}, 0xFF35C2B1);
    controller->selectToolById("picker");
    stroke({{120, 120}});
    EXPECT_EQ(controller->activeColor(), 0x35C2B1u);
    EXPECT_EQ(palette->square()->color(), 0x35C2B1u);
    // Picking need not have made a preview at all, so a missing one counts as hidden.
    EXPECT_EQ(preview() ? preview()->isVisible() : false, false);
}

} // namespace velmora
