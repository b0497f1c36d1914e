#include "app/HeadlessVelmora.h"
#include "support/ControllerStandIn.h"

#include "app/events/AdvancedEvent.h"
#include "app/tools/ToolClass.h"
#include "app/tools/pickertool/PickerTool.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

using velmora::events::AdvancedEvent;
using velmora::testing::ControllerStandIn;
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
    std::shared_ptr<ControllerStandIn> owner = ControllerStandIn::painting(40, 40);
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
    picker.begin(*owner, {{5, 5}});
    picker.add({{30, 20}});
    picker.end();
    picker.add({{30, 20}});
    EXPECT_EQ(colors, (std::vector<unsigned>{0xFFFFFF, 0x3366CC}));
    EXPECT_EQ(picker.impactData().size(), 1u) << "nothing is recorded";
}

TEST_F(PickerToolTest, PicksNothingWithoutAnActiveLayer) {
    owner->serveLayer = false;
    PickerTool picker(nullptr, {});
    picker.begin(*owner, {});
    picker.add({});
    picker.end();
    EXPECT_TRUE(colors.empty());
}

// Two fingers pick at once on a touch screen, through the application's input: each pick follows
// its own finger until that finger lifts, whatever the other finger does. The first finger down is
// the one the runtime also reports as the mouse.
TEST(PickerFingersTest, EachFingerPicksAlongItsOwnPathUntilItLifts) {
    velmora::testing::HeadlessVelmora app;
    ASSERT_NO_FATAL_FAILURE(app.start({480, 800}, true));
    app.controller->documentContainer()->setToolsOffset(1);
    const auto screen = [&app](rt::Point p) { return app.screen(p); };
    // A first stroke gives the picker a layer to read.
    app.host().touchDown(1, screen({400, 600}));
    app.host().touchUp(1, screen({400, 600}));
    struct Spot {
        rt::Point at;
        unsigned color;
    };
    const Spot a{{60, 100}, 0x35C2B1}, b{{200, 150}, 0xAA3311}, c{{300, 250}, 0x1144EE},
        d{{100, 350}, 0x66AA22};
    for (const Spot& spot : {a, b, c, d})
        app.canvas().fillRect({spot.at.x - 20, spot.at.y - 20, 40, 40}, 0xFF000000u | spot.color);
    app.controller->selectToolById(QStringLiteral("picker"));
    std::vector<unsigned> picked;
    const rt::Listener forced = app.controller->listen(PickerTool::FORCE_COLOR, [&picked](rt::Event& event) {
        picked.push_back(static_cast<unsigned>(static_cast<const AdvancedEvent&>(event).data().toNumber()));
    });

    app.host().touchDown(1, screen(a.at));
    app.host().touchDown(2, screen(b.at));
    app.host().touchMove(2, screen(c.at));
    app.host().touchMove(1, screen(d.at));
    app.host().touchUp(1, screen(d.at));
    app.host().touchMove(2, screen(a.at));
    app.host().touchUp(2, screen(a.at));
    app.host().touchDown(3, screen(b.at));
    app.host().touchUp(3, screen(b.at));
    app.host().touchMove(2, screen(c.at));
    EXPECT_EQ(picked, (std::vector<unsigned>{a.color, b.color, c.color, d.color, a.color, b.color}));
    EXPECT_EQ(app.controller->activeColor(), b.color);
}
