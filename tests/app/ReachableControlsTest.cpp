/*
 * Checks on several screen sizes and densities that controls can be pressed and stay in sight. The
 * parameterised tests ask the stage what takes a press at the middle of a control and walk up from
 * that piece to see whether it belongs to the control. They open panels and pickers by pressing
 * them as a user would, and run the clock between steps so that layout and animation settle first.
 * The two separate tests build their own application and look at pieces that give way to, or must
 * not cover, one another.
 */
#include "HeadlessVelmora.h"

#include "app/optionspackage/elements/SliderElement.h"
#include "runtime/display/NodePath.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

namespace velmora {

namespace {

// The size is in screen pixels. It is kept apart from the density because both are handed to
// launch, which sets up the device before the application is made.
struct Screen {
    int width, height;
    double dpi;
};

// A small and a large portrait screen and a landscape one, each with its own density.
const Screen kScreens[] = {{480, 800, 200}, {1536, 2048, 320}, {2560, 1600, 160}};

// What a finger can press in the workspace, and in the options panel once it is open.
const char* const kWorkspaceControls[] = {
    "btn_arrow",
    "btn_pencil",
    "btn_brush",
    "btn_text",
    "btn_eraser",
    "btn_picker",
    "options_btn",
    "tools_btn",
    "btn_home",
    "btn_play",
    "palette_picker",
    "color_picker",
    "size_el_cl.scrollbar_cl",
    "alpha_el_cl.scrollbar_cl",
};
// Kept apart from the workspace list because these are looked for only after the options panel has
// been opened.
const char* const kOptionsControls[] = {"btn_new",  "undo_btn",     "redo_btn",
                                        "btn_save", "btn_navigate", "language_flag"};

class ReachableControls : public ::testing::TestWithParam<Screen> {
protected:
    // Uses launch, since start always runs at 240 dpi. launch doesn't wait for the start-up chain
    // or check its outcome, so both are done here; a fatal failure in SetUp keeps the test body
    // from running.
    void SetUp() override {
        app.launch({GetParam().width, GetParam().height}, GetParam().dpi);
        app.run(2000);
        ASSERT_EQ(app.controller->phase(), Velmora::Phase::Workspace);
    }

    // A dot in the path steps into a child, as in "size_el_cl.scrollbar_cl". The result is null
    // when no piece matches.
    rt::DisplayObjectPtr find(const QString& path) { return rt::NodePath::find(app.host().stage(), path); }

    // A press at the middle of the piece reaches the piece, or a part of it, and nothing above it;
    // the middle is on the screen.
    void expectReachable(const QString& path) {
        SCOPED_TRACE(path.toStdString());
        const rt::DisplayObjectPtr node = find(path);
        // A fatal assertion leaves only this function, so the caller's loop still goes on to the
        // remaining controls.
        ASSERT_TRUE(node);
        const rt::Rect b = node->getBounds(nullptr);
        const rt::Point middle{b.x + b.width / 2, b.y + b.height / 2};
        // The upper limits are exclusive: on a screen 480 wide the last column is 479.
        EXPECT_TRUE(middle.x >= 0 && middle.x < GetParam().width && middle.y >= 0 &&
                    middle.y < GetParam().height);
        const auto hit = app.host().stage().hitTestInteractive(middle);
        ASSERT_TRUE(hit) << "nothing takes a press there";
        // The piece hit may be a part deep inside the control, so its parents are followed. If
        // something else covers the control, the walk ends at null and the message names what took
        // the press.
        const rt::DisplayObject* reached = hit.get();
        while (reached && reached != node.get())
            reached = reached->parent();
        EXPECT_EQ(reached, node.get()) << "taken by " << hit->name().toStdString();
    }

    // Every row of the open picker, scrolled into view in turn.
    void expectEveryRowReachable(userinterface::pickers::PickerList& list, const QString& name, int rows) {
        for (int row = 0; row < rows; ++row) {
            // Spreads the rows evenly over the scroll range: with five rows the progress is 0,
            // 0.25, 0.5, 0.75 and 1. The divisor needs at least two rows.
            list.setScrollProgress(row / double(rows - 1));
            app.run(50);
            expectReachable(QStringLiteral("%1.row_%2").arg(name).arg(row));
        }
    }

    testing::HeadlessVelmora app;
};

TEST_P(ReachableControls, EveryControlTakesAPressAtItsMiddle) {
    for (const char* path : kWorkspaceControls)
        expectReachable(QString::fromLatin1(path));
    // Comes after the workspace loop, so those controls are tested with the panel still closed.
    // tap returns false when the button is not found, which ends the test here.
    ASSERT_TRUE(app.tap(QStringLiteral("options_btn")));
    app.run(700);
    for (const char* path : kOptionsControls)
        expectReachable(QString::fromLatin1(path));
}

TEST_P(ReachableControls, EveryPickerRowTakesAPressAtItsMiddle) {
    ASSERT_TRUE(app.tap(QStringLiteral("btn_brush")));
    app.run(1500);
    ASSERT_TRUE(app.controller->pickerLists().brushList());
    expectEveryRowReachable(*app.controller->pickerLists().brushList(), QStringLiteral("brush_list"),
                            int(app.controller->brushes().size()));
    // A second press on the same button must close the picker, which also clears the way for the
    // material list.
    ASSERT_TRUE(app.tap(QStringLiteral("btn_brush")));
    app.run(200);
    EXPECT_FALSE(app.controller->pickerLists().brushList());
    app.controller->selectToolById(QStringLiteral("material"));
    app.run(1500);
    ASSERT_TRUE(app.controller->pickerLists().materialList());
    expectEveryRowReachable(*app.controller->pickerLists().materialList(), QStringLiteral("material_list"),
                            int(app.controller->materials().size()));
}

// The palette and sliders make room while a text is typed, and come back once it is placed.
TEST(PanelsAside, WhileATextFieldIsEditedThePaletteAndSlidersStepAside) {
    // The steps of placeText are written out here because the panels must be checked between
    // typing and committing.
    testing::HeadlessVelmora app;
    ASSERT_NO_FATAL_FAILURE(app.start());
    const auto& toolbar = *app.controller->documentContainer()->bottomToolset();
    app.controller->selectToolById(QStringLiteral("text"));
    app.host().mouseDown(app.screen({200, 400}));
    app.host().mouseUp(app.screen({200, 400}));
    app.host().key({0, 'a'});
    EXPECT_FALSE(toolbar.palette()->visible());
    EXPECT_FALSE(toolbar.sizeAlpha()->visible());
    // A press at the canvas's top edge, away from the text, commits it. The panels are looked at
    // only after the release delay has passed, with 100 ms to spare.
    app.host().mouseDown(app.screen({200, 0}));
    app.host().mouseUp(app.screen({200, 0}));
    app.run(tools::texttool::TextToolField::kReleaseDelayMs + 100);
    EXPECT_TRUE(toolbar.palette()->visible());
    EXPECT_TRUE(toolbar.sizeAlpha()->visible());
}

// On a 480-wide phone: the palette pinched to its largest, the navigate button dragged into the
// far corner and the size slider's bubble while it is dragged all stay where they can be seen.
TEST(LostControls, ThePaletteTheNavigateButtonAndTheSliderBubbleStayInSight) {
    testing::HeadlessVelmora app;
    app.launch({480, 800}, 200);
    app.run(2000);
    const auto& toolbar = *app.controller->documentContainer()->bottomToolset();
    const QRectF screen(0, 0, 480, 800);
    // Converts to QRectF for its contains and intersects. Rectangles that merely share an edge
    // don't count as intersecting.
    const auto onStage = [](const rt::DisplayObject& node) {
        const rt::Rect b = node.getBounds(nullptr);
        return QRectF(b.x, b.y, b.width, b.height);
    };
    // A factor of 10 is far more than the screen can hold, so the palette has to stop at its own
    // largest size. It stays that large for the navigate button's checks below.
    toolbar.palette()->scaleBy(10);
    EXPECT_TRUE(screen.contains(onStage(*toolbar.palette())));
    EXPECT_FALSE(onStage(*toolbar.palette()).intersects(onStage(*toolbar.sizeAlpha())));

    const auto& navigate = userinterface::NavigateController::instance();
    navigate->setIsVisible(true);
    const QPointF grab = onStage(*navigate).center();
    app.host().touchDown(3, {grab.x(), grab.y()});
    app.host().touchMove(3, {2000, 2000});
    // Taken while the finger is still down far outside the screen, so it is the limit on the drag
    // itself that is measured.
    const QRectF cornered = onStage(*navigate);
    app.host().touchUp(3, {2000, 2000});
    EXPECT_TRUE(screen.contains(cornered));
    for (const rt::DisplayObject* floating :
         {static_cast<const rt::DisplayObject*>(toolbar.toolset().get()),
          static_cast<const rt::DisplayObject*>(toolbar.palette().get()),
          static_cast<const rt::DisplayObject*>(toolbar.sizeAlpha().get())})
        EXPECT_FALSE(cornered.intersects(onStage(*floating))) << floating->name().toStdString();

    const auto sizeSlider = rt::NodePath::find(app.host().stage(), QStringLiteral("size_el_cl"));
    const auto thumb = rt::NodePath::find(app.host().stage(), QStringLiteral("size_el_cl.scrollbar_cl"));
    ASSERT_TRUE(sizeSlider && thumb);
    // The cast yields a temporary pointer; sizeSlider is what keeps the element alive while its
    // slider is in use.
    const auto& slider =
        std::dynamic_pointer_cast<optionspackage::elements::SliderElement>(sizeSlider)->slider();
    const QPointF knob = onStage(*slider->thumb()).center();
    app.host().touchDown(4, {knob.x(), knob.y()});
    app.host().touchMove(4, {knob.x(), knob.y() - 20});
    app.host().touchMove(4, {knob.x(), knob.y() - 40});
    const auto* group = sizeSlider->parent();
    // Children are drawn in index order, so the last index is the topmost. This is checked before
    // the finger lifts, as the bubble matters during the drag.
    EXPECT_EQ(group->getChildIndex(sizeSlider.get()), group->numChildren() - 1)
        << "the dragged slider's bubble stands above the intensity card";
    app.host().touchUp(4, {knob.x(), knob.y() - 40});
}

INSTANTIATE_TEST_SUITE_P(Screens, ReachableControls, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             // Names the cases like "480x800". Test names must be unique, so two
                             // screens of equal size that differ only in density would clash.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace

} // namespace velmora
