/*
 * Builds a scroll bar from plain rectangles on a headless host, feeds it mouse or touch input and
 * checks the thumb's size and place, the value and the order of the reported events. The tests
 * speak in the bar's own y coordinate; the fixture turns that into stage points and into the input
 * calls of the device under test. The same fixture runs under two names, one for both devices and
 * one for touch alone. With 50 of 200 units visible on a track of 200, the thumb is 50 long and
 * can travel 150, which is the basis of the expected positions.
 */
#include "app/userinterface/customscrollbar/ScrollBar.h"
#include "app/userinterface/customscrollbar/ScrollEvent.h"
#include "runtime/display/Shape.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/services/Device.h"
#include "runtime/time/Clock.h"

#include <gtest/gtest.h>
#include <vector>

namespace velmora::userinterface::customscrollbar {

namespace {

// The rectangle starts at the plate's origin, so a plate's x and y are its top left corner. The
// fill gives the otherwise empty sprite an area to press.
rt::SpritePtr plate(const QString& name, double width, double height) {
    auto sprite = rt::Sprite::create();
    sprite->setName(name);
    sprite->graphics().beginFill(0x2F3B5C);
    sprite->graphics().drawRect(0, 0, width, height);
    sprite->graphics().endFill();
    return sprite;
}

// A 20-unit-wide bar at (100, 100) on a 200-unit track, with step buttons of 20 x 20, on a device
// with or without touch; it records what it reports, "scroll" with its value.
struct Bars : ::testing::TestWithParam<bool> {
    // The device facts belong to the whole process, so they are copied first and put back by the
    // destructor. Touch is set before the bar is created, so that the bar is built for the right
    // device.
    Bars() : saved(rt::Device::facts()) {
        rt::Clock::reset();
        rt::Device::Facts facts = saved;
        facts.touch = touch();
        rt::Device::setFacts(facts);
        bar = ScrollBar::create({plate("bg", 20, 200), Bar::create(plate("", 20, 50)),
                                 plate("btn_up", 20, 20), plate("btn_down", 20, 20)});
        bar->setX(100);
        bar->setY(100);
        host.stage().addChild(bar);
        for (const QString& type : {ScrollBar::SCROLL_START, ScrollBar::SCROLL_COMPLETE, ScrollEvent::SCROLL,
                                    ScrollEvent::SCROLL_OK})
            listeners.push_back(host.stage().listen(type, [this](rt::Event& e) { record(e); }));
        listeners.push_back(bar->listen(ScrollEvent::SCROLL, [this](rt::Event& e) { record(e); }));
        listeners.push_back(bar->listen(ScrollEvent::SCROLL_OK, [this](rt::Event& e) { record(e); }));
    }
    ~Bars() override { rt::Device::setFacts(saved); }

    bool touch() const { return GetParam(); }
    void record(rt::Event& e) {
        // The stage hears the bubbling ones, the bar the rest.
        const bool bubbling = e.bubbles();
        // Keeps one entry per event although some types are listened to in two places: a bubbling
        // event counts at the stage and is skipped at the bar, and one that does not bubble counts
        // at the bar.
        if (bubbling == (e.currentTarget() == &host.stage()))
            heard.push_back(e.type() + (e.as<ScrollEvent>() && e.type() == ScrollEvent::SCROLL
                                            ? QStringLiteral(" %1").arg(e.as<ScrollEvent>()->position)
                                            : QString()));
    }
    // Finger 1 (or the mouse) at a point of the bar's own space.
    void down(double y, int finger = 1) { press(finger, {110, 100 + y}, 0); }
    void move(double y, int finger = 1) { press(finger, {110, 100 + y}, 1); }
    void up(double y, int finger = 1) { press(finger, {110, 100 + y}, 2); }
    // The phase, 0 for down, 1 for move and 2 for up, picks the host's member function. The
    // helpers above pass x 110, the middle of the bar's 20 units from 100. The mouse has no finger
    // number, so it is dropped there.
    void press(int finger, rt::Point at, int phase) {
        if (touch()) {
            const std::array actions{&rt::HeadlessHost::touchDown, &rt::HeadlessHost::touchMove,
                                     &rt::HeadlessHost::touchUp};
            (host.*actions[phase])(finger, at);
        } else {
            const std::array actions{&rt::HeadlessHost::mouseDown, &rt::HeadlessHost::mouseMove,
                                     &rt::HeadlessHost::mouseUp};
            (host.*actions[phase])(at);
        }
    }

    // The listeners are declared last and so go first, before the list they write to, the bar and
    // the host.
    rt::Device::Facts saved;
    rt::HeadlessHost host;
    ScrollBarPtr bar;
    std::vector<QString> heard;
    std::vector<rt::Listener> listeners;
};

using Layout = Bars;

} // namespace

TEST_P(Layout, ThumbSizeAndPlaceFollowTheVisiblePartAndTheValue) {
    bar->setSize(200, 50, 200);
    EXPECT_EQ(bar->thumb()->size(), 50);
    EXPECT_TRUE(bar->thumb()->visible());
    bar->setScroll(0.5);
    // The value is a share of the 150 units of travel: 0.5 * 150 = 75. A value above 1, such as
    // the 1.7 below, is cut to 1 and puts the thumb at 150.
    EXPECT_EQ(bar->thumb()->y(), 75);
    bar->setScroll(1.7);
    EXPECT_EQ(bar->thumb()->y(), 150);
    EXPECT_EQ(bar->scroll(), 1);
    // In proportion the thumb would be 200 * 1 / 1000 = 0.2 units long, too small to grab, so the
    // minimum size takes over.
    bar->setSize(200, 1, 1000);
    EXPECT_EQ(bar->thumb()->size(), Bar::kMinSize);
    EXPECT_EQ(bar->getChildByName("btn_up")->y(), -20);
    EXPECT_EQ(bar->getChildByName("btn_down")->y(), 200);
}

TEST_P(Layout, ContentThatFitsHidesTheThumbOrTheWholeBar) {
    // The cases are no content at all, an exact fit and more room than content. The first has a
    // total of 0, so no ratio can be formed from it.
    for (const auto& [visible, total] : {std::pair{1.0, 0.0}, {200.0, 200.0}, {300.0, 200.0}}) {
        bar->setSize(200, visible, total);
        EXPECT_FALSE(bar->thumb()->visible()) << visible << " of " << total;
        EXPECT_TRUE(bar->getChildByName("bg")->visible());
    }
    // Takes effect at once on the sizes given last, 300 visible of 200, without another call to
    // setSize.
    bar->setHideCompletely(true);
    EXPECT_FALSE(bar->getChildByName("bg")->visible());
    EXPECT_FALSE(bar->getChildByName("btn_up")->visible());
    bar->setSize(200, 50, 200);
    EXPECT_TRUE(bar->getChildByName("bg")->visible());
    EXPECT_TRUE(bar->thumb()->visible());
}

TEST_P(Layout, APressOnTheTrackCentresTheThumbUnderThePointer) {
    bar->setSize(200, 50, 200);
    down(120);
    EXPECT_TRUE(bar->isDragging());
    // The thumb's middle goes to 120, so its top is at 120 - 25 = 95.
    EXPECT_EQ(bar->thumb()->y(), 95);
    EXPECT_DOUBLE_EQ(bar->scroll(), 95.0 / 150);
    up(120);
    // The number is formatted the same way as in record, so the rounding of 95 / 150 in the text
    // agrees. The release at the same point adds no second scroll.
    const std::vector<QString> expected{"scroll_start", QStringLiteral("scroll %1").arg(95.0 / 150),
                                        "scroll_complete", "scroll_ok"};
    EXPECT_EQ(heard, expected);
    EXPECT_FALSE(bar->isDragging());
}

TEST_P(Layout, AGrabbedThumbKeepsItsGrabPointAndStopsAtTheEnd) {
    bar->setSize(200, 50, 200);
    bar->setScroll(0.2);
    ASSERT_EQ(bar->thumb()->y(), 30);
    // The thumb covers 30 to 80, so 65 lies on it, 10 below its middle. It must not jump to centre
    // itself there, and a move of 30 then carries it from 30 to 60.
    down(30 + 25 + 10);
    EXPECT_EQ(bar->thumb()->y(), 30);
    move(30 + 25 + 10 + 30);
    EXPECT_EQ(bar->thumb()->y(), 60);
    EXPECT_DOUBLE_EQ(bar->scroll(), 60.0 / 150);
    // The pointer is far outside the bar here; the drag goes on and the thumb stops at the end of
    // its travel.
    move(900);
    EXPECT_EQ(bar->thumb()->y(), 150);
    EXPECT_EQ(bar->scroll(), 1);
    move(-900);
    EXPECT_EQ(bar->thumb()->y(), 0);
    up(-900);
}

TEST_P(Layout, WritesDuringADragAndInputAfterItChangeNothing) {
    bar->setSize(200, 50, 200);
    down(120);
    // While the thumb is held the pointer decides, so this write is dropped and the thumb stays at
    // 95.
    bar->setScroll(0);
    EXPECT_EQ(bar->thumb()->y(), 95);
    up(120);
    // Forgets the events of the drag itself, so that whatever is recorded from here on comes from
    // input without a press.
    heard.clear();
    move(10);
    up(10);
    press(1, {300, 300}, 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(bar->thumb()->y(), 95);
}

TEST_P(Layout, StepButtonsMoveTheThumbByATwentieth) {
    bar->setSize(200, 50, 200);
    bar->setScroll(0.5);
    // The lower button covers 200 to 220 and the upper one -20 to 0, so 210 and -10 are their
    // middles.
    down(210);
    up(210);
    EXPECT_DOUBLE_EQ(bar->scroll(), 0.55);
    // 0.55 * 150 is 82.5: the thumb is drawn at a whole unit while the value keeps its full
    // precision.
    EXPECT_EQ(bar->thumb()->y(), 82);
    down(-10);
    up(-10);
    down(-10);
    up(-10);
    EXPECT_DOUBLE_EQ(bar->scroll(), 0.45);
    // A step reports its value and scroll_ok but no scroll_start or scroll_complete, which belong
    // to dragging.
    const std::vector<QString> expected{"scroll 0.55", "scroll_ok",   "scroll 0.5",
                                        "scroll_ok",   "scroll 0.45", "scroll_ok"};
    EXPECT_EQ(heard, expected);
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, Layout, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Touch" : "Mouse"; });

using Fingers = Bars;

TEST_P(Fingers, ASecondFingerDuringADragChangesNothing) {
    bar->setSize(200, 50, 200);
    down(120, 1);
    down(40, 2);
    move(30, 2);
    up(30, 2);
    EXPECT_EQ(bar->thumb()->y(), 95);
    EXPECT_TRUE(bar->isDragging());
    move(60, 1);
    // The first finger still holds the thumb by its middle, so 60 - 25 = 35; the second finger's
    // moves have not shifted that grab point.
    EXPECT_EQ(bar->thumb()->y(), 35);
    up(60, 1);
    EXPECT_FALSE(bar->isDragging());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "scroll_ok"), 1);
}

// Touch only, because with the mouse the second finger's input would arrive as that of the same
// pointer.
INSTANTIATE_TEST_SUITE_P(Touch, Fingers, ::testing::Values(true), [](const auto&) { return "Touch"; });

TEST(ScrollBarParts, TheTrackAndTheThumbAreRequired) {
    // Without a thumb or without the track no bar is made and null is returned; the step buttons
    // may be left out.
    EXPECT_EQ(ScrollBar::create({plate("bg", 20, 200)}), nullptr);
    EXPECT_EQ(ScrollBar::create({Bar::create(plate("", 20, 50))}), nullptr);
    EXPECT_NE(ScrollBar::create({plate("bg", 20, 200), Bar::create(plate("", 20, 50))}), nullptr);
}

} // namespace velmora::userinterface::customscrollbar
