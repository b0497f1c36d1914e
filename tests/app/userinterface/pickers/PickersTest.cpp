/*
 * Drives the whole headless application to check the brush and material pickers: selecting a tool
 * by its id opens or closes a list, a mouse tap on a row chooses an entry, and the outcome is read
 * back from the controller. The tests reach an open list through lists(), which gives an empty
 * pointer once that picker is closed. The application is a member of the fixture, so each test
 * starts one of its own in SetUp. The last test instead builds a list directly, so that it can set
 * the scale and the size by hand.
 */
#include "../../HeadlessVelmora.h"
#include "app/userinterface/pickers/BrushCustomList.h"
#include "app/userinterface/pickers/MaterialCustomList.h"
#include "app/userinterface/pickers/PickerItem.h"

#include <gtest/gtest.h>

namespace velmora::userinterface::pickers {

namespace {

using testing::HeadlessVelmora;

// The application with the workspace built and the pencil active.
struct Pickers : ::testing::Test {
    // A fatal failure inside start() is passed on as a fatal failure of SetUp, so the test body
    // does not run on a half-started application.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(app.start()); }

    Velmora& controller() { return *app.controller; }
    const controller::PickerLists& lists() { return controller().pickerLists(); }
    PickerItem& row(PickerList& list, int index) {
        // The items are keyed by id, so the row is looked up by its own index and not by its place
        // in the container.
        for (const auto& [id, item] : list.items())
            if (item->index() == index)
                return static_cast<PickerItem&>(*item);
        // ADD_FAILURE does not leave the function, so some row still has to be returned; the list
        // must therefore hold at least one.
        ADD_FAILURE() << "no row " << index;
        return static_cast<PickerItem&>(*list.items().begin()->second);
    }
    // A mouse tap on the middle of a row's name, once the rows have faded in.
    void tap(PickerList& list, int index) {
        app.host().advance(1000);
        // The point is given inside the row and turned into stage coordinates for the host. With
        // rows 69 high, 34 lies about halfway down.
        const rt::Point at = row(list, index).localToGlobal({300, 34});
        app.host().mouseDown(at);
        app.host().mouseUp(at);
    }
    void select(const char* id) { controller().selectToolById(QString::fromLatin1(id)); }

    HeadlessVelmora app;
};

} // namespace

TEST_F(Pickers, TheBrushOpensItsPickerCentredAboveTheCanvas) {
    EXPECT_FALSE(lists().brushList());
    select("brush");
    const auto list = lists().brushList();
    ASSERT_TRUE(list);
    const StageSize& size = controller().size();
    EXPECT_EQ(list->x(), std::floor(size.width / 2));
    EXPECT_EQ(list->stageSize(), (rt::Rect{0, 0, size.width, size.height - 70}));
    // Two places above the layer container means that exactly one other child lies between the
    // layers and the picker.
    const auto& documents = *controller().documentContainer();
    EXPECT_EQ(documents.getChildIndex(list.get()),
              documents.getChildIndex(documents.layerContainer().get()) + 2);
    // The content height is the number of rows times the row height, here 18 * 69 = 1242.
    EXPECT_EQ(list->containerHeight(), 18 * 69);
    select("brush");
    EXPECT_FALSE(lists().brushList()) << "a second tap on the brush closes it";
    // The local pointer still refers to the closed list, so its removal from the display tree can
    // be checked after the controller has let go of it.
    EXPECT_EQ(list->parent(), nullptr);
}

TEST_F(Pickers, RowsAreStripedAndTheActiveBrushMarked) {
    // Row 2 is an even row and would show frame 1 by its stripe, so the test also proves that the
    // active mark wins over the stripe.
    controller().setActiveBrush(controller().brushes().at(2));
    select("brush");
    auto& list = *lists().brushList();
    for (const auto& [id, item] : list.items()) {
        // The active row has frame 3, other even rows frame 1 and odd rows frame 2: row 4 gives 1
        // and row 5 gives 2.
        const int expected = item->index() == 2 ? 3 : item->index() % 2 == 0 ? 1 : 2;
        EXPECT_EQ(static_cast<PickerItem&>(*item).backgroundFrame(), expected) << item->index();
    }
    PickerItem& first = row(list, 0);
    EXPECT_EQ(first.title()->text(), "Brush 1");
    ASSERT_TRUE(first.thumbnail());
    EXPECT_EQ(first.thumbnail()->width(), 200);
    // The title must not take the press itself, because a tap on the name is meant for the row
    // beneath it.
    EXPECT_FALSE(first.title()->mouseEnabled());
}

TEST_F(Pickers, ATapChoosesTheBrushAndClosesThePicker) {
    select("brush");
    tap(*lists().brushList(), 4);
    EXPECT_EQ(controller().activeBrush(), controller().brushes().at(4));
    EXPECT_EQ(controller().activeToolClass()->kind(), "brush");
    EXPECT_FALSE(lists().brushList());
}

TEST_F(Pickers, ChoosingInTheErasersPickerKeepsTheEraser) {
    select("eraser");
    ASSERT_TRUE(lists().brushList());
    // Brush and eraser share one list, so the mode is what tells for which of the two it was
    // opened.
    EXPECT_EQ(controller().pickers().brushlistMode(), "eraser");
    tap(*lists().brushList(), 2);
    EXPECT_EQ(controller().activeBrush(), controller().brushes().at(2));
    // The active brush changes, but the choice must not switch the tool to the brush.
    EXPECT_EQ(controller().activeToolClass()->kind(), "eraser");
    EXPECT_FALSE(lists().brushList());
}

TEST_F(Pickers, TheMaterialPickerShowsDrawnThumbnailsAndChooses) {
    select("material");
    const auto list = lists().materialList();
    ASSERT_TRUE(list);
    EXPECT_FALSE(lists().brushList());
    EXPECT_EQ(list->containerHeight(), 6 * 69);
    EXPECT_EQ(list->x(), controller().size().width / 2);
    for (const auto& [id, item] : list->items())
        EXPECT_TRUE(static_cast<PickerItem&>(*item).thumbnail()) << item->index();
    tap(*list, 3);
    EXPECT_EQ(controller().activeMaterial(), controller().materials().at(3));
    EXPECT_EQ(controller().activeToolClass()->kind(), "material");
    EXPECT_FALSE(lists().materialList());
}

TEST_F(Pickers, EachKindReopensWhereItWasLeft) {
    select("brush");
    lists().brushList()->setScrollProgress(0.6);
    // Choosing a row closes the picker, so the 0.6 has to be kept outside the list that is going
    // away.
    tap(*lists().brushList(), 9);
    // With the brush active, its button opens the picker again.
    select("brush");
    ASSERT_TRUE(lists().brushList());
    EXPECT_EQ(lists().brushList()->scrollProgress(), 0.6);
    select("material");
    ASSERT_TRUE(lists().materialList());
    // The position is kept for each kind apart: the brushes were left at 0.6, yet the materials
    // start at 0.
    EXPECT_EQ(lists().materialList()->scrollProgress(), 0);
    lists().materialList()->setScrollProgress(0.2);
    select("material");
    select("material");
    ASSERT_TRUE(lists().materialList());
    EXPECT_EQ(lists().materialList()->scrollProgress(), 0.2);
    select("brush");
    select("brush");
    ASSERT_TRUE(lists().brushList());
    // The 0.2 set on the materials in between has not replaced the 0.6 of the brushes.
    EXPECT_EQ(lists().brushList()->scrollProgress(), 0.6);
}

TEST_F(Pickers, AnOpenPickerFollowsTheScreen) {
    select("brush");
    app.host().resize(800, 600);
    // One frame runs after the resize before the picker's new position and size are read.
    app.host().frames(1);
    // The expected values come from the application's own size and not from the 800 x 600 given to
    // the host.
    const StageSize& size = controller().size();
    EXPECT_EQ(lists().brushList()->x(), std::floor(size.width / 2));
    EXPECT_EQ(lists().brushList()->stageSize().height, size.height - 70);
}

TEST_F(Pickers, RowsStartOnWholePixelsOfTheApplicationScale) {
    controller().setScaleY(1.5);
    const auto list =
        BrushCustomList::create({.activeChoice = {}, .scale = [this] { return controller().scaleY(); }});
    list->updateList(controller().brushes());
    list->updateSize({0, 0, 500, 600});
    PickerItem& second = row(*list, 1);
    // Row 1 would start at 69 * 1.5 = 103.5 screen pixels; rounding down to 103 and dividing by
    // 1.5 gives about 68.67.
    EXPECT_DOUBLE_EQ(second.y(), std::floor(103.5) / 1.5);
    // The row reaches to the start of the next one at 138, which is 207 whole pixels, so it grows
    // to about 69.33 and leaves no gap.
    EXPECT_DOUBLE_EQ(second.height(), 69 + 69 - std::floor(103.5) / 1.5);
    // The test made this list itself, without the controller, so it also has to destroy it.
    list->destroy();
}

} // namespace velmora::userinterface::pickers
