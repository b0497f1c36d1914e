/*
 * Drives the size and intensity sliders with simulated mouse input and checks the thumb, the
 * options stored on the tool class and the update events. refresh binds a slider to a tool class
 * and places the thumb from its options; a drag moves the thumb, and lifting stores the value and
 * sends the event. The top of the 138 unit track stands for 1 and the bottom for 0, so a value is
 * 1 - y / 138. Tool classes are shared, so the fixture resets the application state before and
 * after each test.
 */
#include "app/ApplicationState.h"
#include "app/tools/ToolRegistry.h"
#include "app/events/AdvancedEvent.h"
#include "app/optionspackage/elements/IntensityElement.h"
#include "app/optionspackage/elements/SizeElement.h"
#include "app/tools/ToolClass.h"
#include "runtime/host/HeadlessHost.h"

#include "Pictures.h"

#include <gtest/gtest.h>
#include <optional>

namespace velmora::optionspackage::elements {

namespace {

// The size and intensity sliders side by side at (100, 100) and (160, 100) on a headless stage;
// the tracks run 138 units down from there. The change events each slider sends are kept.
struct Sliders : ::testing::Test {
    Sliders() {
        testing::resetApplicationState();
        size->setX(100);
        size->setY(100);
        intensity->setX(160);
        intensity->setY(100);
        host.stage().addChild(size);
        host.stage().addChild(intensity);
        // Each event overwrites sent, so it holds the latest one from either slider.
        for (const QString& type : {SizeElement::UPDATE, IntensityElement::UPDATE})
            listeners.push_back(host.stage().listen(type, [this](rt::Event& e) {
                sent = {e.type(), e.as<velmora::events::AdvancedEvent>()->data().toNumber()};
            }));
    }
    ~Sliders() override { testing::resetApplicationState(); }

    static tools::ToolClass* tool(const char* id) { return tools::ToolRegistry::typeOf(id); }
    static double option(const char* id, const char* name) {
        return tool(id)->optionsHolder().get(name).toNumber();
    }
    // Drags the mouse on a slider from one distance below the top of its track to another.
    void drag(const SliderElement& element, double from, double to, bool lift = true) {
        // The 100 is the y the fixture gives both sliders, so drag does not fit an element placed
        // elsewhere. With lift false the button stays down and the caller has to send the mouseUp.
        host.mouseDown({element.x(), 100 + from});
        host.mouseMove({element.x(), 100 + to});
        if (lift)
            host.mouseUp({element.x(), 100 + to});
    }

    rt::HeadlessHost host;
    std::shared_ptr<SizeElement> size = SizeElement::create();
    std::shared_ptr<IntensityElement> intensity = IntensityElement::create();
    std::optional<std::pair<QString, double>> sent;
    // Declared last and so destroyed first, which ends the subscriptions before sent and host go
    // away.
    std::vector<rt::Listener> listeners;
};

} // namespace

TEST_F(Sliders, TheThumbShowsTheActiveToolClassOwnValues) {
    struct Case {
        const char* id;
        double thumb;
    };
    // The brush size of 0.7 puts the thumb at 0.3 * 138 = 41.4, shown as 41, and the pencil's 0.5
    // puts it at 69. The brush comes again to show that the pencil's refresh left no trace.
    for (const Case& c : {Case{"brush", 41}, Case{"pencil", 69}, Case{"brush", 41}}) {
        size->refresh(tool(c.id));
        intensity->refresh(tool(c.id));
        EXPECT_EQ(size->slider()->thumb()->y(), c.thumb) << c.id;
        EXPECT_EQ(intensity->slider()->thumb()->y(), 0) << c.id;
    }
}

TEST_F(Sliders, TheValueIsStoredWhenTheFingerLifts) {
    struct Case {
        double at;
        double stored;
        double sent;
    };
    size->refresh(tool("brush"));
    // Positions beyond the track are held to its ends: 500 acts like 138 and -40 like 0. At the
    // bottom the event carries 0 while the tool class stores 0.005.
    for (const Case& c :
         {Case{138, 0.005, 0}, Case{500, 0.005, 0}, Case{0, 1, 1}, Case{-40, 1, 1}, Case{69, 0.5, 0.5}}) {
        drag(*size, 41, c.at);
        EXPECT_DOUBLE_EQ(option("brush", "size"), c.stored) << c.at;
        ASSERT_TRUE(sent) << c.at;
        EXPECT_EQ(sent->first, SizeElement::UPDATE);
        EXPECT_DOUBLE_EQ(sent->second, c.sent) << c.at;
        size->refresh(tool("brush"));
    }
}

TEST_F(Sliders, DraggingWithoutLiftingChangesNothingAndShowsTheLevel) {
    intensity->refresh(tool("pencil"));
    // The press lands at 60 although the thumb rests at 0, and the result still follows the
    // pointer: 1 - 100 / 138, about 0.275.
    drag(*intensity, 60, 100, false);
    EXPECT_EQ(option("pencil", "intensity"), 1);
    EXPECT_FALSE(sent);
    const auto bubble = intensity->getChildByName("level_cl");
    EXPECT_TRUE(bubble->visible());
    EXPECT_EQ(bubble->y(), 100);
    host.mouseUp({160, 200});
    EXPECT_FALSE(bubble->visible());
    EXPECT_NEAR(option("pencil", "intensity"), 1 - 100.0 / 138, 1e-9);
    EXPECT_EQ(sent->first, IntensityElement::UPDATE);
}

TEST_F(Sliders, EachToolClassKeepsItsOwnValues) {
    size->refresh(tool("pencil"));
    drag(*size, 69, 20);
    size->refresh(tool("brush"));
    EXPECT_EQ(size->slider()->thumb()->y(), 41);
    size->refresh(tool("pencil"));
    EXPECT_EQ(size->slider()->thumb()->y(), 20);
}

TEST_F(Sliders, ALiftBeforeAnyRefreshChangesNothing) {
    // Had a refresh bound the brush first, this pull to the bottom would have stored 0.005.
    drag(*size, 0, 138);
    EXPECT_FALSE(sent);
    EXPECT_EQ(option("brush", "size"), 0.7);
}

TEST_F(Sliders, PictureShowsBothSlidersAndTheLevelBubble) {
    rt::HeadlessHost small({260, 300});
    auto paper = small.stage().addChild(rt::Sprite::create());
    paper->graphics().beginFill(0xF4EFE8);
    paper->graphics().drawRect(0, 0, 260, 300);
    paper->graphics().endFill();
    small.stage().addChild(size);
    small.stage().addChild(intensity);
    // The casts give the list one element type, since the two pointers differ in type.
    for (auto* element :
         {static_cast<SliderElement*>(size.get()), static_cast<SliderElement*>(intensity.get())})
        element->refresh(tool("brush"));
    size->setX(90);
    intensity->setX(170);
    size->setY(60);
    intensity->setY(60);
    small.mouseDown({90, 60 + 80});
    // Rendered while the button is still down, since lifting hides the level bubble.
    const QImage picture = small.render();
    velmora::testing::keepPicture(picture, QStringLiteral("size_and_intensity"));
    small.mouseUp({90, 60 + 80});
    // The thumb's white face under the finger, and the ink fill below it.
    EXPECT_EQ(picture.pixel(90 - 6, 60 + 80), qRgb(255, 255, 255));
    // The paper's red is 0xF4, or 244, so a value below 120 cannot come from the bare background.
    EXPECT_LT(qRed(picture.pixel(90, 60 + 120)), 120);
}

} // namespace velmora::optionspackage::elements
