/*
 * Feeds sequences of tool selections to PickerSwitch and checks after each one which brush picker,
 * if any, is open and whether the material list is. The outcome depends on the tool selected
 * before and on whether a picker has been opened earlier, so the steps of a sequence build on each
 * other and their order matters.
 */
#include "app/controller/PickerSwitch.h"

#include <gtest/gtest.h>

using velmora::controller::PickerSwitch;

namespace {

// One tool selection: the id chosen and what should be open afterwards ("" = no brush picker).
struct Step {
    const char* id;
    const char* brushMode;
    bool materialOpen;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// Selects each id in turn, with the kind of the previous selection as the current type, from a
// start at the pencil, and checks the pickers after every step.
void play(const Sequence& sequence) {
    // A new object for each sequence, because the memory of first openings would otherwise leak
    // from one sequence into the next.
    PickerSwitch pickers;
    QString current = QStringLiteral("pencil");
    for (const Step& step : sequence.steps) {
        const QString id = QString::fromLatin1(step.id);
        pickers.select(id, current);
        // Updated only after the call, since select needs the earlier tool to tell a second tap
        // from a change of tool.
        current = id;
        EXPECT_EQ(pickers.brushlistMode(), QString::fromLatin1(step.brushMode))
            << sequence.name << ", after " << step.id;
        EXPECT_EQ(pickers.materialListOpen(), step.materialOpen) << sequence.name << ", after " << step.id;
    }
}

} // namespace

// A picker opens by itself the first time its tool is chosen; later, coming from another tool
// leaves it closed and only a repeated tap toggles it. In the material sequence the last step
// gives false for this reason: the list was opened before and the previous tool was the brush.
TEST(PickerSwitchTest, SelectionsOpenAndClosePickersByTheRules) {
    const Sequence sequences[] = {
        {"second tap toggles the brush picker",
         {{"brush", "brush", false}, {"brush", "", false}, {"brush", "brush", false}}},
        {"after the first opening the brush picker opens only by a second tap",
         {{"brush", "brush", false}, {"pencil", "", false}, {"brush", "", false}, {"brush", "brush", false}}},
        {"eraser closes the brush use and opens its own the first time",
         {{"brush", "brush", false},
          {"eraser", "eraser", false},
          {"brush", "", false},
          {"eraser", "", false}}},
        {"eraser toggles like the brush",
         {{"eraser", "eraser", false}, {"eraser", "", false}, {"eraser", "eraser", false}}},
        {"material opens once, toggles, and closes the brush picker",
         {{"brush", "brush", false},
          {"material", "", true},
          {"material", "", false},
          {"material", "", true},
          {"brush", "", false},
          {"material", "", false}}},
        {"every other tool closes both",
         {{"brush", "brush", false}, {"selection", "", false}, {"material", "", true}, {"text", "", false}}},
    };
    for (const Sequence& sequence : sequences)
        play(sequence);
}

TEST(PickerSwitchTest, RemembersEachUseOnceOpened) {
    PickerSwitch pickers;
    pickers.openBrushList(PickerSwitch::ERASER);
    pickers.openMaterialList();
    // Closing must not clear the memory of what was opened.
    pickers.closeAll();
    EXPECT_TRUE(pickers.wasOpened(PickerSwitch::ERASER));
    EXPECT_TRUE(pickers.wasOpened(PickerSwitch::MATERIAL));
    EXPECT_FALSE(pickers.wasOpened(PickerSwitch::BRUSH));
}
