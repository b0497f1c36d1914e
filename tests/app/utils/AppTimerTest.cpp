/*
 * Checks two timers against a simulated clock. AppTimer hands out a rising count rather than
 * milliseconds and pauses itself after a second without a reading, while SmartTimer runs delayed
 * handlers from a shared service timer that ticks every 100 ms and stops when nothing is pending.
 * Both keep static state, so the fixture resets them together with the clock before and after each
 * test.
 */
#include "app/utils/AppTimer.h"
#include "app/utils/SmartTimer.h"

#include "runtime/time/Clock.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using rt::Clock;
using velmora::utils::AppTimer;
using velmora::utils::SmartTimer;

namespace {

class AppTimerTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    static void resetAll() {
        Clock::reset();
        AppTimer::reset();
        SmartTimer::reset();
    }
    // The reading taken when the clock reaches `ms`.
    static double readAt(std::int64_t ms) {
        // Moving the clock runs what falls due on the way, so a pause due at or before ms takes
        // its tick ahead of this reading.
        Clock::advanceTo(ms);
        return AppTimer::time();
    }
};

TEST_F(AppTimerTest, ReadingsCountOnAndAPauseCostsTwoTicks) {
    // Start-up resumes the clock; four readings in a row bring the counter to 5.
    AppTimer::resume();
    for (double expected : {1, 2, 3, 4})
        EXPECT_EQ(AppTimer::time(), expected);
    EXPECT_EQ(readAt(0), 5);
    EXPECT_EQ(readAt(200), 6);
    EXPECT_EQ(readAt(400), 7);
    Clock::advanceTo(1399);
    EXPECT_EQ(AppTimer::pauseTime(), -1);
    // The last reading was at 400, so the pause falls at 1400 and takes tick 8. The reading at
    // 5000 first resumes with tick 9 and then returns 10.
    Clock::advanceTo(1400);
    EXPECT_EQ(AppTimer::pauseTime(), 8);
    EXPECT_FALSE(AppTimer::pausePending());
    EXPECT_EQ(readAt(5000), 10);
    EXPECT_EQ(AppTimer::pauseTime(), -1);
    EXPECT_TRUE(AppTimer::pausePending());
}

TEST_F(AppTimerTest, GapBetweenTwoReadingsDependsOnlyOnWhetherThePauseCameBetween) {
    // At 1000 ms the pause comes before the second reading, so pause, resume and reading add
    // three. A gap of 60000 ms also gives 3, because a paused timer does not pause again.
    const struct {
        std::int64_t gapMs;
        double difference;
    } cases[] = {{900, 1}, {999, 1}, {1000, 3}, {1500, 3}, {60000, 3}};
    for (const auto& c : cases) {
        resetAll();
        const double first = readAt(0);
        EXPECT_EQ(readAt(c.gapMs) - first, c.difference) << c.gapMs << " ms apart";
    }
}

TEST_F(AppTimerTest, ResumeReArmsThePauseSoReadingsKeepTheClockRunning) {
    AppTimer::time();
    Clock::advanceTo(800);
    // The reading at 0 had set the pause for 1000, and this call moves it to 1800. Resuming a
    // running timer takes no tick, so the next reading is 2.
    AppTimer::resume();
    Clock::advanceTo(1700);
    EXPECT_EQ(AppTimer::pauseTime(), -1);
    EXPECT_EQ(AppTimer::time(), 2);
}

TEST_F(AppTimerTest, RestartBeginsAgainAtOneOrJustAboveWhenPaused) {
    for (int i = 0; i < 20; ++i)
        AppTimer::time();
    AppTimer::restart();
    for (double expected : {1, 2, 3})
        EXPECT_EQ(readAt(Clock::now() + 300), expected);

    // Two idle seconds leave the timer paused, and restart() sets the count back without resuming
    // it.
    Clock::advance(2000);
    AppTimer::restart();
    // The resume of the first reading takes tick 1.
    EXPECT_EQ(AppTimer::time(), 2);
}

TEST_F(AppTimerTest, ContinuingAfterATimeNeverGoesBack) {
    AppTimer::continueAfter(4200.5);
    EXPECT_EQ(AppTimer::time(), 4201);
    AppTimer::continueAfter(10);
    EXPECT_EQ(AppTimer::time(), 4202) << "the clock is past 10 already";
    // None of these may reach the counter: with 1e300 adding one would no longer change a double,
    // and NaN would spoil each later reading.
    for (const double refused : {-1.0, 1e300, std::nan("")})
        AppTimer::continueAfter(refused);
    EXPECT_EQ(AppTimer::time(), 4203);
}

class SmartTimerTest : public AppTimerTest {
protected:
    // The handler captures the fixture, so it must not outlive it; TearDown() drops what is still
    // pending. It notes the simulated time of the call and the first argument as text.
    SmartTimer::Handler record() {
        return [this](const rt::List& args) {
            fired.push_back({Clock::now(), args.empty() ? QString() : args.front().toText()});
        };
    }
    struct Firing {
        std::int64_t at;
        QString arg;
    };
    std::vector<Firing> fired;
};

TEST_F(SmartTimerTest, TimeoutFiresOnceAtTheFirstServiceTickAtOrAfterItsDelay) {
    const int id = SmartTimer::setTimeout(record(), 250, {"a"});
    // Ids are not negative, which leaves -1 free to mean that nothing was scheduled.
    EXPECT_GE(id, 0);
    EXPECT_LE(id, 1073741823);
    Clock::advanceTo(299);
    EXPECT_TRUE(fired.empty());
    Clock::advanceTo(5000);
    ASSERT_EQ(fired.size(), 1u);
    // The ticks come at 100, 200 and 300, and 300 is the first one not before 250. The handler
    // sees that time although the clock was sent straight to 5000.
    EXPECT_EQ(fired[0].at, 300);
    EXPECT_EQ(fired[0].arg, "a");
    EXPECT_FALSE(SmartTimer::serviceRunning());
}

TEST_F(SmartTimerTest, NoHandlerOrNoDelaySchedulesNothing) {
    EXPECT_EQ(SmartTimer::setTimeout(record(), 0), -1);
    EXPECT_EQ(SmartTimer::setTimeout(record(), -5), -1);
    EXPECT_EQ(SmartTimer::setTimeout(nullptr, 100), -1);
    EXPECT_EQ(SmartTimer::setInterval(), -1);
    EXPECT_EQ(SmartTimer::pendingCount(), 0u);
    EXPECT_FALSE(SmartTimer::serviceRunning());
    Clock::advance(1000);
    EXPECT_TRUE(fired.empty());
}

TEST_F(SmartTimerTest, ClearingTheLastTimeoutStopsTheServiceTimer) {
    const int first = SmartTimer::setTimeout(record(), 1000);
    const int second = SmartTimer::setTimeout(record(), 1000);
    EXPECT_NE(first, second);
    Clock::advanceTo(500);
    SmartTimer::clearTimeout(first);
    EXPECT_TRUE(SmartTimer::serviceRunning());
    SmartTimer::clearTimeout(second);
    EXPECT_FALSE(SmartTimer::serviceRunning());
    Clock::advance(2000);
    EXPECT_TRUE(fired.empty());
}

TEST_F(SmartTimerTest, ReArmedTimeoutFiresOnceASecondAfterTheLastSetting) {
    int id = -1;
    // Clearing the sole timeout stops the service, and setting a new one starts it again, so ticks
    // count from 650 and the handler runs at 1650 rather than 1700. The first pass clears -1,
    // which must do no harm.
    for (std::int64_t at : {0, 300, 650}) {
        Clock::advanceTo(at);
        SmartTimer::clearTimeout(id);
        id = SmartTimer::setTimeout(record(), 1000);
    }
    Clock::advanceTo(1649);
    EXPECT_TRUE(fired.empty());
    Clock::advanceTo(10000);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].at, 1650);
}

TEST_F(SmartTimerTest, FailingHandlerDoesNotStopTheOthers) {
    // The thrown value is an int, so catching std::exception alone would not hold it. The failed
    // timeout must still be removed.
    SmartTimer::setTimeout([](const rt::List&) { throw 1; }, 100);
    SmartTimer::setTimeout(record(), 100);
    Clock::advance(100);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(SmartTimer::pendingCount(), 0u);
}

} // namespace
