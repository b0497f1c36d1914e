/*
 * Runs a real window and checks the path from input to pixels: touches, mouse events and keys go
 * in, the stage's listeners hear them and change the scene, the host paints its frame image, and
 * the window is updated from that image. The tests look at these last two stages separately, the
 * image through frame() and the window through a screen grab. Others watch when the host's frames
 * run, when they stop, and what wakes them. Much depends on whether the event loop turns between
 * two steps, so adding a wait can change what a test proves.
 */
#include "runtime/host/WindowHost.h"
#include "runtime/display/Shape.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/services/Application.h"
#include "runtime/time/Clock.h"
#include "runtime/time/FrameLoop.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace rt;

namespace {

// A shown window host whose stage logs every touch and mouse event it hears.
struct ShownWindow {
    // Declared first so that it is destroyed last: the listener tokens go before the log they
    // write to and the window they listen on.
    WindowHost window;
    QStringList log;
    std::vector<Listener> tokens;

    ShownWindow() {
        for (const QString& type : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END})
            tokens.push_back(
                window.stage().listen(type, [this](Event& e) { logTouch(*e.as<TouchEvent>()); }));
        for (const QString& type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP})
            tokens.push_back(
                window.stage().listen(type, [this](Event& e) { logMouse(*e.as<MouseEvent>()); }));
        window.show();
        // ASSERT_TRUE returns from its function and cannot be used in a constructor, so a window
        // that never appears fails the test but lets it run on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Writes lines such as "touchBegin 1P 50,60": type, point id, P for the primary point, then
    // the stage position.
    void logTouch(const TouchEvent& e) {
        log << QString("%1 %2%3 %4,%5")
                   .arg(e.type())
                   .arg(e.touchPointID)
                   .arg(e.isPrimaryTouchPoint ? "P" : "")
                   .arg(e.stageX)
                   .arg(e.stageY);
    }
    void logMouse(const MouseEvent& e) {
        log << QString("%1 %2,%3").arg(e.type()).arg(e.stageX).arg(e.stageY);
    }
    // Empties the log as it hands it over, so the next comparison sees just the events that came
    // since.
    QStringList take() { return std::exchange(log, {}); }
};

} // namespace

TEST(WindowHost, OpensPortraitAndTheStageFollowsTheWindowSize) {
    ShownWindow s;
    EXPECT_EQ(s.window.size(), QSize(480, 800));
    EXPECT_EQ(s.window.stage().stageWidth(), 480);
    int resizes = 0;
    // Registered after the window has opened, so the single resize counted is the one made below.
    auto token = s.window.stage().listen(Event::RESIZE, [&](Event&) { ++resizes; });
    s.window.resize(300, 500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.window.stage().stageHeight() == 500; }));
    EXPECT_EQ(s.window.stage().stageWidth(), 300);
    EXPECT_EQ(resizes, 1);
}

TEST(WindowHost, TwoFingersReachTheStageAsTwoStreamsAndThePrimaryAsTheMouse) {
    ShownWindow s;
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    struct Step {
        std::function<void(QTest::QTouchEventSequence&)> touches;
        QStringList expected;
    };
    // Finger 1 is primary, so its touches are followed by mouse events. A finger passed to move()
    // at its old position is still heard as a touchMove. When finger 1 lifts, finger 2 does not
    // take its place: it stays without the P and moves no mouse.
    const Step steps[] = {
        {[](auto& t) {
             t.press(1, {50, 60});
         },
         {"touchBegin 1P 50,60", "mouseDown 50,60"}},
        {[](auto& t) {
             t.move(1, {50, 60}).press(2, {200, 300});
         },
         {"touchMove 1P 50,60", "mouseMove 50,60", "touchBegin 2 200,300"}},
        {[](auto& t) {
             t.move(1, {70, 80}).move(2, {210, 320});
         },
         {"touchMove 1P 70,80", "mouseMove 70,80", "touchMove 2 210,320"}},
        {[](auto& t) {
             t.release(1, {70, 80}).move(2, {220, 330});
         },
         {"touchEnd 1P 70,80", "mouseUp 70,80", "touchMove 2 220,330"}},
        {[](auto& t) {
             t.release(2, {230, 340});
         },
         {"touchEnd 2 230,340"}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        {
            // The sequence sends its touches when it is destroyed, so this block must close before
            // the log is taken.
            auto sequence = QTest::touchEvent(&s.window, device.get());
            steps[i].touches(sequence);
        }
        EXPECT_EQ(s.take(), steps[i].expected) << "step " << i;
    }
}

TEST(WindowHost, EveryQueuedMoveReachesTheStage) {
    ShownWindow s;
    EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents));
    EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_CompressTabletEvents));
    const auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        // The event queue takes ownership of a posted event, which must therefore come from new.
        QCoreApplication::postEvent(&s.window, new QMouseEvent(type, at, at, Qt::LeftButton, buttons, {},
                                                               QPointingDevice::primaryPointingDevice()));
    };
    QStringList expected{"mouseDown 10,10"};
    mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    // Moves go to x = 15, 20, up to 70, where the button is released. All of them are queued
    // before the loop turns, which is when compression would merge them.
    for (int i = 1; i <= 12; ++i) {
        mouse(QEvent::MouseMove, {10.0 + 5 * i, 10}, Qt::LeftButton);
        expected << QString("mouseMove %1,10").arg(10 + 5 * i);
    }
    mouse(QEvent::MouseButtonRelease, {70, 10}, Qt::NoButton);
    expected << "mouseUp 70,10";
    QCoreApplication::processEvents();
    EXPECT_EQ(s.take(), expected);
}

TEST(WindowHost, PaintsOnRealTimeOnlyAfterTheSceneChanged) {
    ShownWindow s;
    auto square = s.window.stage().addChild(Shape::create());
    square->graphics().beginFill(0xFF0000);
    square->graphics().drawRect(0, 0, 40, 40);
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.window.frame().pixel(20, 20) == qRgb(255, 0, 0); }));
    // An image's cache key changes when its pixels are modified, so an unchanged key after the
    // wait means nothing was painted, even in the same colours.
    const qint64 key = s.window.frame().cacheKey();
    QTest::qWait(100);
    EXPECT_EQ(s.window.frame().cacheKey(), key) << "an idle stage was painted again";
    square->setX(100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.window.frame().pixel(120, 20) == qRgb(255, 0, 0); }));
    EXPECT_EQ(s.window.frame().pixel(20, 20), qRgb(255, 255, 255));
}

namespace {

// A window host that keeps the area of every window update it paints.
class UpdateLog : public WindowHost {
public:
    // Grows with each paint until a test clears it; the count below is not reset, so tests compare
    // it with an earlier reading.
    QRegion updated;
    int updates = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        updated += event->region();
        ++updates;
        WindowHost::paintEvent(event);
    }
};

// Reads back what the window really shows, as opposed to frame(). Images of different formats
// compare unequal, hence the conversion before a test sets the two side by side.
QImage onScreen(const QWindow& window) {
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(WindowHost, CopiesOnlyWhatTheStageRepaintedToTheWindow) {
    UpdateLog window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto square = window.stage().addChild(Shape::create());
    square->graphics().beginFill(0xFF0000);
    square->graphics().drawRect(0, 0, 40, 40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return onScreen(window).pixel(20, 20) == qRgb(255, 0, 0); }));
    // Forgets the opening and the first drawing, so that what follows is the cost of the move
    // alone.
    window.updated = {};
    square->setX(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return onScreen(window).pixel(120, 20) == qRgb(255, 0, 0); }));
    EXPECT_FALSE(window.updated.isEmpty());
    // The old square ends at x = 40 and the new one at 140, both 40 high; 144 by 44 covers the two
    // with 4 pixels to spare. Nothing may be left once that area is taken away.
    EXPECT_EQ(window.updated - QRect(0, 0, 144, 44), QRegion()) << "the update reached beyond the squares";
    EXPECT_EQ(onScreen(window), window.frame());
    // A change off the stage repaints nothing and asks the window for nothing.
    window.updated = {};
    auto offStage = Shape::create();
    offStage->graphics().beginFill(0x00FF00);
    offStage->graphics().drawRect(0, 0, 40, 40);
    QTest::qWait(60);
    EXPECT_EQ(window.updated, QRegion());
}

TEST(WindowHost, AChangeReachesTheWindowAtOnceAfterAQuietRefreshAndOnceARefreshOtherwise) {
    UpdateLog window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    auto square = window.stage().addChild(Shape::create());
    unsigned colour = 0;
    auto token = window.stage().listen(TouchEvent::TOUCH_BEGIN, [&](Event&) {
        square->graphics().clear();
        square->graphics().beginFill(colour);
        square->graphics().drawRect(0, 0, 40, 40);
    });
    // Automatic commit is off and commit(false) does not process events, so a tap is delivered
    // without a turn of the event loop.
    auto touches = QTest::touchEvent(&window, device.get(), false);
    const auto tap = [&](unsigned next) {
        colour = next;
        touches.press(1, {20, 20}).commit(false);
        touches.release(1, {20, 20}).commit(false);
    };
    tap(0x0000FF);
    ASSERT_TRUE(QTest::qWaitFor([&] { return onScreen(window) == window.frame(); }));
    // Well over a refresh of any screen with nothing to show.
    QTest::qWait(100);
    // The baseline is read after the quiet time, so the first tap below finds no recent update to
    // wait for.
    const int updates = window.updates;
    // No turn of the event loop between the input and the look at the window.
    tap(0xFF0000);
    EXPECT_EQ(window.updates, updates + 1) << "the first change waited for a timer";
    EXPECT_EQ(onScreen(window).pixel(20, 20), qRgb(255, 0, 0));
    // These taps must follow the red one without a wait, within the same refresh. The frame image
    // is already yellow after them, while the window still has its one update.
    tap(0x00FF00);
    tap(0xFFFF00);
    EXPECT_EQ(window.updates, updates + 1) << "the window was updated twice within a refresh";
    EXPECT_EQ(window.frame().pixel(20, 20), qRgb(255, 255, 0));
    // Green and yellow reach the window together in one further update, and the wait below makes
    // sure no third one trails behind.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.updates == updates + 2; }));
    EXPECT_EQ(onScreen(window), window.frame());
    QTest::qWait(100);
    EXPECT_EQ(window.updates, updates + 2) << "the changes of one refresh took more than one update";
}

TEST(WindowHost, InputThatChangesTheSceneIsPaintedBeforeTheNextFrame) {
    ShownWindow s;
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    struct Case {
        const char* name;
        QString heard;
        std::function<void()> inject;
    };
    // Each inject delivers its input synchronously. Touch and mouse also send the release, so no
    // finger or button is left down for the next case.
    const Case cases[] = {
        {"touch", TouchEvent::TOUCH_BEGIN,
         [&] {
             auto touches = QTest::touchEvent(&s.window, device.get(), false);
             touches.press(1, {20, 20}).commit(false);
             touches.release(1, {20, 20}).commit(false);
         }},
        {"mouse", MouseEvent::MOUSE_DOWN,
         [&] {
             QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton,
                               Qt::LeftButton, {}, QPointingDevice::primaryPointingDevice());
             QCoreApplication::sendEvent(&s.window, &press);
             QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton,
                                 Qt::NoButton, {}, QPointingDevice::primaryPointingDevice());
             QCoreApplication::sendEvent(&s.window, &release);
         }},
        {"key", KeyboardEvent::KEY_DOWN,
         [&] { QTest::sendKeyEvent(QTest::KeyAction::Press, &s.window, Qt::Key_A, 'a', {}); }},
    };
    auto square = s.window.stage().addChild(Shape::create());
    const auto fill = [&](unsigned colour) {
        square->graphics().clear();
        square->graphics().beginFill(colour);
        square->graphics().drawRect(0, 0, 40, 40);
    };
    fill(0x0000FF);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.window.frame().pixel(20, 20) == qRgb(0, 0, 255); }));
    for (const Case& c : cases) {
        auto token = s.window.stage().listen(c.heard, [&](Event&) { fill(0xFF0000); });
        // No turn of the event loop between the input and the look at the frame: no frame can run.
        const std::int64_t frames = Clock::frameCount();
        // The red must be in the frame by the time this returns. An unchanged frame count shows
        // that the input itself caused the painting.
        c.inject();
        EXPECT_EQ(s.window.frame().pixel(20, 20), qRgb(255, 0, 0)) << c.name;
        EXPECT_EQ(Clock::frameCount(), frames) << c.name;
        // The listener goes before the square turns blue again, so that the next case starts from
        // blue and its red can come from its own listener.
        token.reset();
        fill(0x0000FF);
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.window.frame().pixel(20, 20) == qRgb(0, 0, 255); }))
            << c.name;
    }
}

namespace {

// Lets the event loop come to a wait once, as the running application does between events; the host
// sets its timers there.
void reachAWait() {
    QEventLoop loop;
    // With the local loop as context, the connection ends with it, and later waits do not call
    // into a finished function.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     [&] { loop.quit(); });
    loop.exec();
}

// Runs the event loop until the host has stopped its frames at a wait.
bool settles(WindowHost& window) {
    // The host decides at a wait whether to stop its frames, so each try has to reach one before
    // it asks. Returns false if the frames are still running when the time runs out.
    return QTest::qWaitFor([&] {
        reachAWait();
        return !window.runsFrames();
    });
}

} // namespace

TEST(WindowHost, FrameTimerStopsWhenIdleAndRestartsForATouchAChangeAndAScheduledCall) {
    ShownWindow s;
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    ASSERT_TRUE(settles(s.window));
    EXPECT_EQ(s.window.wakeTime(), std::nullopt);

    // A finger down keeps the frames running until it lifts.
    QTest::touchEvent(&s.window, device.get()).press(1, {50, 60});
    reachAWait();
    EXPECT_TRUE(s.window.runsFrames());
    // The finger has not moved, yet the frames must go on: being down is enough.
    QTest::touchEvent(&s.window, device.get()).move(1, {50, 60});
    reachAWait();
    EXPECT_TRUE(s.window.runsFrames());
    QTest::touchEvent(&s.window, device.get()).release(1, {50, 60});
    EXPECT_TRUE(settles(s.window));

    // Work begun between events (a loader's answer, say) is found at the next wait.
    auto square = s.window.stage().addChild(Shape::create());
    square->graphics().beginFill(0xFF0000);
    square->graphics().drawRect(0, 0, 40, 40);
    reachAWait();
    EXPECT_TRUE(s.window.runsFrames());
    EXPECT_TRUE(settles(s.window));
    EXPECT_EQ(s.window.frame().pixel(20, 20), qRgb(255, 0, 0));

    // A call due later: no frames, a wake-up armed for its time, then idle again.
    bool called = false;
    // The call is 150 ms away, so the host is expected to sleep until then instead of running
    // frames, with its wake time equal to the due time.
    const std::int64_t due = Clock::now() + 150;
    auto call = Clock::schedule(due, [&] { called = true; });
    reachAWait();
    EXPECT_FALSE(s.window.runsFrames());
    EXPECT_EQ(s.window.wakeTime(), due);
    EXPECT_TRUE(QTest::qWaitFor([&] { return called; }));
    EXPECT_GE(Clock::now(), due);
    EXPECT_TRUE(settles(s.window));
    EXPECT_EQ(s.window.wakeTime(), std::nullopt);
}

TEST(WindowHost, AnEventAfterIdleTimeSeesTheClockCaughtUpWithoutTheFramesOfTheStillTime) {
    ShownWindow s;
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    ASSERT_TRUE(settles(s.window));
    std::int64_t heardAt = -1;
    auto token = s.window.stage().listen(TouchEvent::TOUCH_BEGIN, [&](Event&) { heardAt = Clock::now(); });
    const std::int64_t stoodAt = Clock::now();
    const std::uint64_t framesRun = FrameLoop::framesCompleted();
    // Sleeps without turning the event loop, so no frame or timer can move the clock on in the
    // meantime.
    QTest::qSleep(100);
    QTest::touchEvent(&s.window, device.get()).press(1, {50, 60});
    // The clock must have caught up before the listener was called, and by a jump: the completed
    // frames stay the same. The initial -1 makes a touch that was never heard fail here.
    EXPECT_GE(heardAt, stoodAt + 100);
    EXPECT_EQ(FrameLoop::framesCompleted(), framesRun);
    QTest::touchEvent(&s.window, device.get()).release(1, {50, 60});
}

TEST(WindowHost, ClosingAsksTheApplicationAndACancelledExitKeepsTheWindow) {
    int quits = 0;
    Application::instance().setHooks({{}, [&](int) { ++quits; }});
    ShownWindow s;
    auto veto = Application::instance().listen(Event::EXITING, [](Event& e) { e.preventDefault(); });
    s.window.close();
    EXPECT_TRUE(s.window.isVisible());
    EXPECT_EQ(quits, 0);
    veto.reset();
    s.window.close();
    EXPECT_FALSE(s.window.isVisible());
    EXPECT_EQ(quits, 1);
    // The application object outlives this test and the hook refers to a local counter, so the
    // hook must not stay behind.
    Application::instance().setHooks({});
}
