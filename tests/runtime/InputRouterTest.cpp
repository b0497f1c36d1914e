/*
 * Feeds touches, mouse, wheel and keys to a router on a small stage and compares the events that
 * come out, as text and in order. RouterScene listens on the stage and on its two buttons, and the
 * callbacks append to one shared log that is emptied between checks. When the primary finger goes
 * down or moves, the touch event comes first, then roll events, then the mouse event made from it.
 * Hover, the pressed node, captures and fingers down carry over between calls, so the steps in a
 * test depend on their order.
 */
#include "runtime/input/InputRouter.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"

#include "runtime/QStringPrinter.h"

#include <gtest/gtest.h>
#include <limits>

using namespace rt;

namespace {

// The touch and mouse listeners sit on the stage, but target names the node that was hit. The cast
// holds because the events logged here are aimed at display objects.
QString nameOf(const Event& e) {
    return static_cast<DisplayObject*>(e.target())->name();
}

// A 200 x 300 stage with two 100 x 100 buttons side by side at the top; everything the stage hears
// is logged, with the buttons' roll events.
struct RouterScene {
    // Has to stay the first member: the buttons are added to it and the router is built on it
    // while the later members are initialised.
    StagePtr stage = Stage::create(200, 300);
    SpritePtr left = button("left", 0);
    SpritePtr right = button("right", 100);
    InputRouter router{stage};
    QStringList log;
    std::vector<Listener> tokens;

    // The callbacks capture this, so a scene must stay where it was built and not be copied or
    // moved.
    RouterScene() {
        stage->setName("stage");
        for (const QString& type : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END})
            tokens.push_back(stage->listen(type, [this](Event& e) { logTouch(*e.as<TouchEvent>()); }));
        for (const QString& type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP,
                                    MouseEvent::CLICK, MouseEvent::MOUSE_WHEEL})
            tokens.push_back(stage->listen(type, [this](Event& e) { logMouse(*e.as<MouseEvent>()); }));
        // Roll events are heard on the buttons themselves, so moving from a button to the bare
        // stage logs a rollOut and nothing for the stage.
        for (const auto& b : {left, right})
            for (const QString& type : {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT})
                tokens.push_back(b->listen(type, [this](Event& e) { log << e.type() + " " + nameOf(e); }));
    }
    SpritePtr button(const QString& name, double x) {
        auto b = stage->addChild(Sprite::create());
        b->setName(name);
        b->setX(x);
        // The filled square is what the pointer can hit. Its coordinates are local, so stage x 150
        // is 50 on the right button.
        b->graphics().beginFill(0);
        b->graphics().drawRect(0, 0, 100, 100);
        return b;
    }
    // P marks the primary finger, and the position is local to the target.
    void logTouch(const TouchEvent& e) {
        log << QString("%1 %2%3 %4 %5,%6")
                   .arg(e.type())
                   .arg(e.touchPointID)
                   .arg(e.isPrimaryTouchPoint ? "P" : "")
                   .arg(nameOf(e))
                   .arg(e.localX)
                   .arg(e.localY);
    }
    void logMouse(const MouseEvent& e) {
        log << e.type() + " " + nameOf(e) + (e.buttonDown ? " down" : "") +
                   (e.delta ? " " + QString::number(e.delta) : "");
    }
    QStringList take() { return std::exchange(log, {}); }
};

// One input and the log it must give.
struct Step {
    std::function<void()> input;
    QStringList expected;
};

void play(RouterScene& s, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].input();
        EXPECT_EQ(s.take(), steps[i].expected) << "step " << i;
    }
}

} // namespace

// Finger 1 goes down first and drives the mouse as well; finger 2 yields touch events alone.
TEST(InputRouter, TwoFingersGiveTwoTouchStreamsAndThePrimaryAlsoActsAsTheMouse) {
    RouterScene s;
    play(s, {
                {[&] {
                     s.router.touchBegin(1, {50, 50});
                 },
                 {"touchBegin 1P left 50,50", "rollOver left", "mouseDown left down"}},
                {[&] {
                     s.router.touchBegin(2, {150, 50});
                 },
                 {"touchBegin 2 right 50,50"}},
                {[&] {
                     s.router.touchMove(2, {160, 60});
                 },
                 {"touchMove 2 right 60,60"}},
                {[&] {
                     s.router.touchMove(1, {120, 50});
                 },
                 {"touchMove 1P right 20,50", "rollOut left", "rollOver right", "mouseMove right down"}},
                {[&] {
                     // The mouse button went down on left and comes up on right, so there is a
                     // mouseUp and no click.
                     s.router.touchEnd(1, {120, 50});
                 },
                 {"touchEnd 1P right 20,50", "mouseUp right"}},
                {[&] {
                     // Finger 2 does not become primary when finger 1 lifts: no P and no mouse
                     // events.
                     s.router.touchMove(2, {170, 60});
                 },
                 {"touchMove 2 right 70,60"}},
                {[&] {
                     s.router.touchEnd(2, {170, 60});
                 },
                 {"touchEnd 2 right 70,60"}},
                {[&] {
                     s.router.touchMove(2, {170, 60});
                 },
                 {}}, // a finger that is not down
                {[&] {
                     // With no finger down the next one is primary, whatever its number. Hover was
                     // still on right from finger 1, hence the rollOut.
                     s.router.touchBegin(3, {20, 20});
                 },
                 {"touchBegin 3P left 20,20", "rollOut right", "rollOver left", "mouseDown left down"}},
                {[&] {
                     s.router.touchEnd(3, {30, 20});
                 },
                 {"touchEnd 3P left 30,20", "mouseUp left", "click left"}},
                {[&] {
                     s.router.touchBegin(4, {20, 200});
                 },
                 {"touchBegin 4P stage 20,200", "rollOut left", "mouseDown stage down"}},
            });
    EXPECT_EQ(s.router.touchCount(), 1);
}

TEST(InputRouter, MouseHoverWheelAndClickOnTheSameNodeOnly) {
    RouterScene s;
    s.router.mouseMove({10, 10});
    s.router.wheel({10, 10}, -3);
    s.router.mouseDown({10, 10});
    // The release is over another node, so no click follows. It also leaves hover alone: the roll
    // events come with the press after it.
    s.router.mouseUp({110, 10});
    s.router.mouseDown({110, 10});
    s.router.mouseUp({120, 10});
    EXPECT_EQ(s.take(), (QStringList{"rollOver left", "mouseMove left", "mouseWheel left -3",
                                     "mouseDown left down", "mouseUp right", "rollOut left", "rollOver right",
                                     "mouseDown right down", "mouseUp right", "click right"}));
    EXPECT_EQ(s.stage->mousePosition(), (Point{120, 10}));
}

TEST(InputRouter, PositionsThatAreNotFiniteOrHugeAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    const Point refused[] = {{10, 3e9},  {nan, 10},  {10, inf},
                             {-inf, 10}, {-1e7, 10}, {10, InputRouter::kMaxCoordinate * 2}};
    for (const Point bad : refused) {
        RouterScene s;
        s.router.mouseMove(bad);
        s.router.mouseDown(bad);
        s.router.wheel(bad, 1);
        s.router.touchBegin(5, bad);
        EXPECT_EQ(s.take(), QStringList{}) << bad.x << "," << bad.y;
        EXPECT_EQ(s.router.touchCount(), 0);
        // A press that was let in ends where its finger was last, also when the release is out of range.
        s.router.touchBegin(1, {50, 50});
        s.router.touchMove(1, {60, 50});
        // Dropped without an event, so the finger's last known place stays (60, 50).
        s.router.touchMove(1, bad);
        // A release cannot be ignored like a move, or finger 1 would stay down. It is reported at
        // (60, 50), still on left, and so gives a click.
        s.router.touchEnd(1, bad);
        EXPECT_EQ(s.take(), (QStringList{"touchBegin 1P left 50,50", "rollOver left", "mouseDown left down",
                                         "touchMove 1P left 60,50", "mouseMove left down",
                                         "touchEnd 1P left 60,50", "mouseUp left", "click left"}));
        EXPECT_EQ(s.router.touchCount(), 0);
        s.router.mouseDown({150, 50});
        // The mouse follows the same rule: the release counts at (150, 50), where the press was.
        s.router.mouseUp(bad);
        EXPECT_EQ(s.take(), (QStringList{"rollOut left", "rollOver right", "mouseDown right down",
                                         "mouseUp right", "click right"}));
    }
    // The limit itself is still accepted, on both sides of zero.
    EXPECT_TRUE(InputRouter::usable({-InputRouter::kMaxCoordinate, InputRouter::kMaxCoordinate}));
}

TEST(InputRouter, ACapturedPointerSendsItsMovesAndReleaseToTheCaptorWherever) {
    RouterScene s;
    // Left takes the finger it is touched with; right takes the mouse at its press.
    auto byFinger = s.left->listen(TouchEvent::TOUCH_BEGIN, [&](Event& e) {
        // Runs inside touchBegin, so the capture is in place before the finger's next move.
        s.stage->capturePointer(e.as<TouchEvent>()->touchPointID, *s.left);
    });
    auto byMouse = s.right->listen(MouseEvent::MOUSE_DOWN,
                                   [&](Event&) { s.stage->capturePointer(Stage::MOUSE_POINTER, *s.right); });
    play(s,
         {
             {[&] {
                  s.router.touchBegin(1, {50, 50});
              },
              {"touchBegin 1P left 50,50", "rollOver left", "mouseDown left down"}},
             {[&] {
                  s.router.touchBegin(2, {150, 50});
              },
              {"touchBegin 2 right 50,50"}},
             // Off every button: finger 1 and the mouse it drives stay with left; hover follows the finger.
             {[&] {
                  // Left sits at x = 0, so the local position equals the stage position, even
                  // outside the button. The captor of the finger also gets the mouse events made
                  // from it, while roll events go by what lies under the finger.
                  s.router.touchMove(1, {150, 150});
              },
              {"touchMove 1P left 150,150", "rollOut left", "mouseMove left down"}},
             {[&] {
                  s.router.touchMove(2, {160, 60});
              },
              {"touchMove 2 right 60,60"}},
             // Released over right: the captor hears it, and no click happens anywhere.
             {[&] {
                  s.router.touchEnd(1, {150, 50});
              },
              {"touchEnd 1P left 150,50", "mouseUp left"}},
             {[&] {
                  s.router.touchEnd(2, {150, 50});
              },
              {"touchEnd 2 right 50,50"}},
             // The mouse captured by right at its press; the capture ends with the release.
             {[&] {
                  // Hover was left empty when finger 1 moved off the buttons, and its release did
                  // not update it, so this press brings a rollOver.
                  s.router.mouseDown({150, 50});
              },
              {"rollOver right", "mouseDown right down"}},
             {[&] {
                  s.router.mouseMove({50, 250});
              },
              {"rollOut right", "mouseMove right down"}},
             {[&] {
                  // Press and release both resolve to right, so this counts as a click although
                  // the pointer wandered off in between.
                  s.router.mouseUp({150, 50});
              },
              {"mouseUp right", "click right"}},
             {[&] {
                  s.router.mouseMove({50, 50});
              },
              {"rollOver left", "mouseMove left"}},
         });
}

TEST(InputRouter, CaptureEndsWhenTheCaptorLeavesTheStageOrIsReleased) {
    RouterScene s;
    auto capture = s.left->listen(MouseEvent::MOUSE_DOWN,
                                  [&](Event&) { s.stage->capturePointer(Stage::MOUSE_POINTER, *s.left); });
    s.router.touchBegin(7, {50, 50});
    s.router.touchMove(7, {150, 50});
    EXPECT_EQ(s.stage->pointerCaptor(Stage::MOUSE_POINTER), s.left);
    // Taking the captor off the stage ends its hold: the next move reaches right at 150 - 100 =
    // 50, where the previous one still went to left.
    s.stage->removeChild(s.left);
    s.router.touchMove(7, {150, 60});
    s.stage->addChild(s.left);
    s.stage->releasePointer(Stage::MOUSE_POINTER);
    // The press was on left, so the release on right gives no click.
    s.router.touchEnd(7, {150, 70});
    EXPECT_EQ(s.take(), (QStringList{"touchBegin 7P left 50,50", "rollOver left", "mouseDown left down",
                                     // the mouse's captor takes the finger that drives it too
                                     "touchMove 7P left 150,50", "rollOut left", "rollOver right",
                                     "mouseMove left down", "touchMove 7P right 50,60",
                                     "mouseMove right down", "touchEnd 7P right 50,70", "mouseUp right"}));
    EXPECT_EQ(s.stage->pointerCaptor(Stage::MOUSE_POINTER), nullptr);
}

TEST(InputRouter, PressOnAButtonsLabelAndReleaseOnItsPlateClicksTheButton) {
    RouterScene s;
    auto label = s.left->addChild(Sprite::create());
    label->setName("label");
    // Makes hits on the label count for its parent. (50, 50) falls inside the label's 10..90 by
    // 40..60 and (20, 90) below it, yet both resolve to left.
    label->setMouseEnabled(false);
    label->graphics().beginFill(0);
    label->graphics().drawRect(10, 40, 80, 20);
    s.router.touchBegin(1, {50, 50});
    s.router.touchEnd(1, {20, 90});
    EXPECT_EQ(s.take(), (QStringList{"touchBegin 1P left 50,50", "rollOver left", "mouseDown left down",
                                     "touchEnd 1P left 20,90", "mouseUp left", "click left"}));
}

TEST(InputRouter, KeysGoToTheFocusOrElseTheStage) {
    RouterScene s;
    QStringList keys;
    auto token = s.stage->listen(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = *e.as<KeyboardEvent>();
        keys << QString("%1 %2 %3%4")
                    .arg(nameOf(e))
                    .arg(k.keyCode)
                    .arg(k.charCode)
                    .arg(k.shiftKey ? " shift" : "");
    });
    s.router.keyDown(65, 'A', Qt::ShiftModifier);
    s.stage->setFocus(s.left);
    s.router.keyDown(KeyboardEvent::ENTER, 13);
    // Removing the focused node gives the keys back to the stage, as the third entry shows.
    s.stage->removeChild(s.left);
    s.router.keyDown(KeyboardEvent::BACK, 0);
    EXPECT_EQ(keys, (QStringList{"stage 65 65 shift", "left 13 13", "stage 16777238 0"}));
}

TEST(InputRouter, QtKeysMapToRuntimeKeyCodes) {
    // The letters and digits keep their ASCII codes, both enter keys share 13, and F35, which has
    // no code here, gives 0.
    const std::pair<int, unsigned> cases[] = {
        {Qt::Key_A, 65},        {Qt::Key_Z, 90},
        {Qt::Key_0, 48},        {Qt::Key_9, 57},
        {Qt::Key_Left, 37},     {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},    {Qt::Key_Down, 40},
        {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},
        {Qt::Key_Backspace, 8}, {Qt::Key_Escape, 27},
        {Qt::Key_Delete, 46},   {Qt::Key_Back, KeyboardEvent::BACK},
        {Qt::Key_F35, 0},
    };
    for (const auto& [qt, code] : cases)
        EXPECT_EQ(KeyboardEvent::keyCodeFromQt(qt), code) << qt;
}

// After the test drops its stage pointer, calls on the router must still return normally and leave
// no finger counted.
TEST(InputRouter, InputAfterTheStageIsGoneIsDropped) {
    auto stage = Stage::create(10, 10);
    InputRouter router(stage);
    stage.reset();
    router.touchBegin(1, {1, 1});
    router.touchEnd(1, {1, 1});
    router.keyDown(65, 65);
    EXPECT_EQ(router.touchCount(), 0);
}
