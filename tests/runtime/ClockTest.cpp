/*
 * Checks the virtual clock and what runs on it: scheduled calls, timers, frames at sixty per
 * second, the phases within a frame and the test for whether frames are wanted at all. Nothing
 * moves until a test calls Clock::advance or advanceTo, which then run what has come due, in order
 * of time. Most tests write "label@time" into trace through mark and compare the whole string, so
 * order and times are checked together. Clock's state is static, so the fixture resets it before
 * and after each test.
 */
#include "runtime/time/Clock.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/TimerEvent.h"
#include "runtime/time/FrameLoop.h"
#include "runtime/time/Timer.h"
#include "runtime/time/Tweener.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using rt::Clock;
using rt::Event;
using rt::EventDispatcher;
using rt::FrameLoop;
using rt::FramePhase;
using rt::Timer;
using rt::TimerEvent;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::reset(); }
    void TearDown() override { Clock::reset(); }

    // Appends "<label>@<time> " to the trace.
    std::function<void()> mark(const char* label) {
        return [this, label] { trace += QStringLiteral("%1@%2 ").arg(label).arg(Clock::now()); };
    }
    rt::EventHandler markEvent(const char* label) {
        return [this, label](Event&) { mark(label)(); };
    }

    QString trace;
};

TEST_F(ClockTest, TimersAndFramesInterleaveOnExactTimesWhateverTheStepSizes) {
    // Each table adds up to 100 ms: in one step, in a hundred, and in uneven ones (7 + 3 + 30 +
    // 60).
    const std::vector<std::vector<std::int64_t>> stepTables = {
        {100}, std::vector<std::int64_t>(100, 1), {7, 3, 30, 60}};
    for (const auto& steps : stepTables) {
        Clock::reset();
        trace.clear();
        EventDispatcher offStage;
        offStage.addEventListener(Event::ENTER_FRAME, markEvent("F"));
        const rt::ScheduledCall calls[] = {Clock::schedule(10, mark("a")), Clock::schedule(17, mark("b")),
                                           Clock::schedule(50, mark("c"))};
        Timer timer(25, 3);
        timer.addEventListener(TimerEvent::TIMER, markEvent("T"));
        timer.addEventListener(TimerEvent::TIMER_COMPLETE, markEvent("C"));
        timer.start();
        for (auto ms : steps)
            Clock::advance(ms);
        // Frames fall on multiples of 16.67 ms rounded up: 17, 34, 50, 67, 84, 100. At equal times
        // calls and timers come before the frame, and among themselves in the order they were
        // scheduled: at 50, c was set at the start and this tick only at 25.
        EXPECT_EQ(trace, "a@10 b@17 F@17 T@25 F@34 c@50 T@50 F@50 F@67 T@75 C@75 F@84 F@100 ")
            << steps.size() << " steps";
        EXPECT_EQ(Clock::now(), 100);
    }
}

TEST_F(ClockTest, FramesFollowSixtyPerSecondWithoutDrift) {
    const struct {
        std::int64_t ms;
        std::int64_t frames;
    } cases[] = {{16, 0}, {17, 1}, {33, 1}, {34, 2}, {1000, 60}, {60'000, 3600}, {3'600'001, 216'000}};
    for (const auto& c : cases) {
        Clock::reset();
        Clock::advance(c.ms);
        EXPECT_EQ(Clock::frameCount(), c.frames) << c.ms << " ms";
    }
}

TEST_F(ClockTest, ACapOnFramesDropsTheOldestOfABacklogAndKeepsCallsOnTime) {
    EventDispatcher offStage;
    auto frames = offStage.listen(Event::ENTER_FRAME, markEvent("F"));
    auto call = Clock::schedule(500, mark("call"));
    Clock::advanceTo(1000, 3); // frames 1..60 due: 58, 59 and 60 run
    // The call at 500 keeps its time although the frames around it are dropped.
    EXPECT_EQ(trace, "call@500 F@967 F@984 F@1000 ");
    // Dropped frames count too: 1000 ms make 60, though only three ran.
    EXPECT_EQ(Clock::frameCount(), 60);
    trace.clear();
    Clock::advanceTo(1034, 3); // within the cap: every frame runs
    EXPECT_EQ(trace, "F@1017 F@1034 ");
    trace.clear();
    // A cap of 0 runs no frame, but the count still goes on to 66, which is 1100 * 60 / 1000.
    Clock::advanceTo(1100, 0);
    EXPECT_EQ(trace, "");
    EXPECT_EQ(Clock::frameCount(), 66);
}

TEST_F(ClockTest, WallClockAndNextDueTimeFollowVirtualTime) {
    const QDateTime start = Clock::wallClock();
    Clock::advance(250);
    EXPECT_EQ(start.msecsTo(Clock::wallClock()), 250);
    // Frame 16 is due at 266.67 ms, rounded up.
    EXPECT_EQ(Clock::nextDueTime(), 267); // frame 16
    auto call = Clock::schedule(255, [] {});
    // The call comes before the frame, so it is now the next thing due.
    EXPECT_EQ(Clock::nextDueTime(), 255);
    Clock::advanceTo(100); // never backwards
    EXPECT_EQ(Clock::now(), 250);
}

TEST_F(ClockTest, ACallMayWithdrawOrScheduleAnotherOfTheSameTime) {
    auto b = Clock::schedule(20, mark("b"));
    rt::ScheduledCall c, inner;
    auto first = Clock::schedule(20, [&] {
        c.cancel(); // due at the same time, not yet run
        // A delay of 0 asked for at 20 is due at 20 too, and still runs within the same advance,
        // after what was queued before it.
        inner = Clock::schedule(0, mark("inner"));
    });
    c = Clock::schedule(20, mark("c"));
    Clock::advance(100);
    EXPECT_EQ(trace, "b@20 inner@20 ");
    b.cancel(); // already spent
}

TEST_F(ClockTest, ScheduledCallIsWithdrawnByItsTokenAndByReset) {
    int runs = 0;
    {
        // The token goes at the end of the block and takes the call with it.
        auto dropped = Clock::schedule(10, [&] { ++runs; });
    }
    auto cancelled = Clock::schedule(10, [&] { ++runs; });
    cancelled.cancel();
    auto kept = Clock::schedule(10, [&] { ++runs; });
    // The call follows the token it was moved to, so it runs once and kept has nothing pending.
    auto moved = std::move(kept);
    EXPECT_TRUE(moved.pending());
    EXPECT_FALSE(kept.pending());
    Clock::advance(10);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(moved.pending());

    auto stale = Clock::schedule(20, [&] { ++runs; });
    Clock::reset();
    EXPECT_FALSE(stale.pending());
    // The clock restarted from 0, so 100 ms would pass the old due time of 20 if the call had
    // survived the reset.
    Clock::advance(100);
    EXPECT_EQ(runs, 1);
}

TEST_F(ClockTest, RepeatingTimerCountsTicksAndCompletes) {
    // A repeatCount of 0 sets no limit: 1000 ms at a delay of 100 give 10 ticks and no completion.
    // With a limit of 3, 250 ms give two ticks and leave the timer running.
    const struct {
        std::int64_t delay;
        int repeatCount;
        std::int64_t advance;
        int ticks;
        int completes;
        bool running;
    } cases[] = {
        {100, 3, 1000, 3, 1, false}, {100, 0, 1000, 10, 0, true}, {100, 3, 250, 2, 0, true},
        {100, 1, 100, 1, 1, false},  {0, 5, 3, 3, 0, true}, // a delay of 0 counts as 1 ms
    };
    for (const auto& c : cases) {
        Clock::reset();
        Timer timer(c.delay, c.repeatCount);
        int ticks = 0;
        int completes = 0;
        timer.addEventListener(TimerEvent::TIMER, [&](Event&) { ++ticks; });
        timer.addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { ++completes; });
        timer.start();
        Clock::advance(c.advance);
        EXPECT_EQ(ticks, c.ticks) << c.delay << "/" << c.repeatCount;
        EXPECT_EQ(timer.currentCount(), c.ticks);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(timer.running(), c.running);
    }
}

TEST_F(ClockTest, TimerStopKeepsCountResetClearsItAndDelayChangeRestartsTheWait) {
    Timer timer(100);
    timer.addEventListener(TimerEvent::TIMER, markEvent("T"));
    timer.start();
    Clock::advance(250);
    timer.stop();
    Clock::advance(500);
    // Ticks at 100 and 200 were counted, and the 500 ms while stopped add none.
    EXPECT_EQ(timer.currentCount(), 2);
    timer.start(); // the wait starts afresh from now
    Clock::advance(100);
    timer.setDelay(40); // at 850: next tick 890
    Clock::advance(50);
    // Stops the timer at 900 and clears its count of four, so the last 500 ms leave no mark.
    timer.reset();
    Clock::advance(500);
    EXPECT_EQ(trace, "T@100 T@200 T@850 T@890 ");
    EXPECT_EQ(timer.currentCount(), 0);
    EXPECT_FALSE(timer.running());
}

TEST_F(ClockTest, TimerStoppedRestartedOrDestroyedByItsOwnListener) {
    Timer stopping(10);
    stopping.addEventListener(TimerEvent::TIMER, [&](Event&) {
        mark("stop")();
        stopping.stop();
    });
    // Each tick resets the count before it can reach 2, so this timer never completes and goes on
    // at 20 and 30.
    Timer restarting(10, 2);
    restarting.addEventListener(TimerEvent::TIMER, [&](Event&) {
        mark("restart")();
        restarting.reset();
        restarting.start();
    });
    auto doomed = std::make_unique<Timer>(10);
    doomed->addEventListener(TimerEvent::TIMER, [&](Event&) {
        mark("doomed")();
        // Destroys the timer while its own event is still being dispatched.
        doomed.reset();
    });
    auto neverFires = std::make_unique<Timer>(5);
    neverFires->addEventListener(TimerEvent::TIMER, markEvent("never"));
    // All but neverFires are due at 10, and the order of starting here is the order of their
    // marks.
    for (Timer* t : {&stopping, &restarting, doomed.get(), neverFires.get()})
        t->start();
    // Destroyed after its start but before the clock moves, so its tick at 5 must not come.
    neverFires.reset();
    Clock::advance(35);
    EXPECT_EQ(trace, "stop@10 restart@10 doomed@10 restart@20 restart@30 ");
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(restarting.currentCount(), 0);
}

TEST_F(ClockTest, FramePhasesRunInOrder) {
    bool invalidated = true;
    EventDispatcher offStage;
    auto enterFrame = offStage.listen(Event::ENTER_FRAME, markEvent("enterFrame"));
    auto render = offStage.listen(Event::RENDER, markEvent("render"));
    // Registered out of order on purpose: the phase decides, not the registration.
    auto paint = FrameLoop::add(FramePhase::Paint, mark("paint"));
    auto tweens = FrameLoop::add(FramePhase::Tweens, mark("tweens"));
    // Answers true once and false from then on, so render shows up in the frame at 17 and not in
    // the one at 34.
    auto check = FrameLoop::addRenderCheck([&] { return std::exchange(invalidated, false); });
    auto clips = FrameLoop::add(FramePhase::Clips, mark("clips"));
    // Due at the same time as the first frame, and expected to run before all of its phases.
    auto timer = Clock::schedule(17, mark("timer"));
    Clock::advance(34);
    EXPECT_EQ(trace, "timer@17 enterFrame@17 clips@17 tweens@17 render@17 paint@17 "
                     "enterFrame@34 clips@34 tweens@34 paint@34 ");
}

TEST_F(ClockTest, FrameHookRemovedDuringAFrameIsSkippedAddedOneWaits) {
    rt::FrameHook second;
    rt::FrameHook added;
    auto first = FrameLoop::add(FramePhase::Clips, [&] {
        mark("first")();
        // second has not had its turn in this frame yet, so it never runs at all.
        second.reset();
        // Without this check the second frame would replace the hook while that hook is still
        // waiting for its first turn.
        if (!added.active())
            added = FrameLoop::add(FramePhase::Clips, mark("added"));
    });
    second = FrameLoop::add(FramePhase::Clips, mark("second"));
    // Declared apart from its value because the callback refers to it in order to remove itself.
    rt::FrameHook self;
    self = FrameLoop::add(FramePhase::Paint, [&] {
        mark("self")();
        self.reset();
    });
    Clock::advance(34);
    EXPECT_EQ(trace, "first@17 self@17 first@34 added@34 ");
}

TEST_F(ClockTest, EnterFrameStopsWhenTheListenerTokenGoes) {
    EventDispatcher offStage;
    int frames = 0;
    {
        auto token = offStage.listen(Event::ENTER_FRAME, [&](Event&) { ++frames; });
        Clock::advance(50);
    }
    Clock::advance(50);
    // Frames at 17, 34 and 50 were counted; those of the second 50 ms find no listener.
    EXPECT_EQ(frames, 3);
}

} // namespace

// Each kind of per-frame work makes the frames wanted while it lasts, and only then.
TEST_F(ClockTest, FramesAreWantedOnlyWhilePerFrameWorkLasts) {
    using Ending = std::function<void()>;
    // The ending captures the objects that do the work, so they stay alive until the loop below is
    // done with it, not just until start returns.
    struct Work {
        const char* name;
        std::function<Ending()> start; // starts the work; the answer ends it
    };
    const auto shape = rt::Shape::create();
    const Work works[] = {
        {"a hook that does not say",
         [] {
             // Added without a predicate, so being registered is enough to want frames.
             auto hook = std::make_shared<rt::FrameHook>(FrameLoop::add(FramePhase::Clips, [] {}));
             return [hook] { hook->reset(); };
         }},
        {"a hook whose owner has work",
         [] {
             auto busy = std::make_shared<bool>(true);
             auto hook = std::make_shared<rt::FrameHook>(FrameLoop::add(
                 FramePhase::Tweens, [] {}, [busy] { return *busy; }));
             // The hook stays registered here; only the answer of its predicate changes, and that
             // alone must end the wish for frames.
             return [busy, hook] { *busy = false; };
         }},
        {"an enterFrame listener",
         [] {
             auto offStage = std::make_shared<EventDispatcher>();
             auto token = std::make_shared<rt::Listener>(offStage->listen(Event::ENTER_FRAME, [](Event&) {}));
             return [offStage, token] { token->reset(); };
         }},
        {"a tween",
         [&] {
             auto token = std::make_shared<rt::TweenToken>(
                 rt::Tweener::addTween(shape, {.properties = {{"x", 100}}, .time = 0.1}));
             // The tween lasts 0.1 s, so this advance carries it to its end.
             return [token] { Clock::advance(100); };
         }},
        {"a playing clip of two frames",
         [] {
             auto clip = rt::Clip::create();
             clip->addFrame({});
             clip->addFrame({});
             return [clip] { clip->stop(); };
         }},
        {"an invalidated stage",
         [] {
             auto stage = rt::Stage::create(100, 100);
             stage->invalidate();
             // The tween above left the clock at 100, so this reaches 117, where frame 7 is due
             // (116.67 rounded up), and that frame deals with the invalidation.
             return [stage] { Clock::advance(17); };
         }},
    };
    // The checks below mean something only if nothing left from elsewhere wants frames already.
    ASSERT_FALSE(FrameLoop::wantsFrames());
    for (const Work& work : works) {
        const Ending end = work.start();
        EXPECT_TRUE(FrameLoop::wantsFrames()) << work.name;
        end();
        EXPECT_FALSE(FrameLoop::wantsFrames()) << work.name;
    }
    // Hooks that have nothing to do.
    const auto stopped = rt::Clip::create();
    stopped->addFrame({});
    stopped->addFrame({});
    stopped->stop();
    const auto still = rt::Clip::create();
    still->addFrame({});
    const auto stage = rt::Stage::create(100, 100);
    EXPECT_FALSE(FrameLoop::wantsFrames());
}
