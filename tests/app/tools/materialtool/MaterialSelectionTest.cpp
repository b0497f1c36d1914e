#include "app/HeadlessVelmora.h"

#include "app/tools/materialtool/IMaterialTool.h"
#include "app/tools/materialtool/MaterialTool.h"

#include <gtest/gtest.h>

namespace velmora::testing {
namespace {

using tools::materialtool::MaterialTool;

// The head of the stroke filed last.
rt::Record lastHead() {
    const auto strokes = filedStrokes();
    return strokes.empty() ? rt::Record{} : *strokes.back()->firstEntry();
}

// The material tool through the controller: selected by its id, it paints the active material,
// which is the first one configured until one is chosen.
TEST(MaterialSelection, StrokesPaintTheControllersActiveMaterial) {
    HeadlessVelmora app;
    ASSERT_NO_FATAL_FAILURE(app.start());
    app.controller->documentContainer()->setToolsOffset(1);
    app.controller->selectToolById(QStringLiteral("material"));
    EXPECT_EQ(app.controller->activeToolClass(), &MaterialTool::type());
    // The first selection opens the material picker over the canvas; a second one closes it.
    EXPECT_TRUE(app.controller->pickers().materialListOpen());
    app.controller->selectToolById(QStringLiteral("material"));
    app.stroke({{100, 100}, {140, 120}, {180, 100}});
    EXPECT_EQ(lastHead().get("impact").toText(), "material");
    EXPECT_EQ(lastHead().get("m").toText(), "longfur") << "the first material of the configuration";
    EXPECT_DOUBLE_EQ(lastHead().get("size").toNumber(), 5) << "ten times the default size 0.5";

    app.controller->selectToolById(QStringLiteral("pencil"));
    app.chooseMaterial(QStringLiteral("circles"));
    EXPECT_EQ(app.controller->activeToolClass(), &MaterialTool::type()) << "choosing selects the tool";
    EXPECT_FALSE(app.controller->pickers().materialListOpen());
    app.stroke({{100, 200}, {150, 220}});
    EXPECT_EQ(lastHead().get("m").toText(), "circles");

    const auto built = app.controller->getToolById(QStringLiteral("material"), {{QStringLiteral("size"), 3}});
    ASSERT_NE(std::dynamic_pointer_cast<tools::materialtool::IMaterialTool>(built), nullptr);
    EXPECT_DOUBLE_EQ(built->size(), 0.3) << "a recorded width of 3 pixels is the size 0.3";
}

} // namespace
} // namespace velmora::testing
