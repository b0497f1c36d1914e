/*
 * Pins down how tweens move the numeric properties of a target: their curves, delays, replacement,
 * completion and cancelling. A map-backed target stands at one end and the simulated clock at the
 * other; no real time passes, and values change as a test steps Clock::advance. The clock and the
 * set of tweens are shared by the whole process, so the fixture clears both around each test. A
 * tween lives no longer than its token, which is why the fixture stores the tokens it gets.
 */
#include "runtime/time/Tweener.h"
#include "runtime/time/Clock.h"

#include <QHash>
#include <gtest/gtest.h>
#include <memory>

using rt::Clock;
using rt::Tween;
using rt::Tweener;

namespace {

// A target whose properties are the keys of a map. An unknown name reads as nullopt and is refused
// on writing, so setting a property can't add a new key.
class Box : public rt::PropertyTarget {
public:
    std::optional<double> numericProperty(const QString& name) const override {
        if (!values.contains(name))
            return std::nullopt;
        return values.value(name);
    }
    bool setNumericProperty(const QString& name, double value) override {
        if (!values.contains(name))
            return false;
        values[name] = value;
        return true;
    }

    QHash<QString, double> values{{"x", 0}, {"y", 0}, {"alpha", 1}};
};

class TweenerTest : public ::testing::Test {
protected:
    // Also called by hand inside a test that loops over several curves, to give each round a fresh
    // clock.
    void SetUp() override {
        Clock::reset();
        Tweener::removeAllTweens();
    }
    void TearDown() override {
        Tweener::removeAllTweens();
        Clock::reset();
    }
    double x() const { return box->values["x"]; }
    double y() const { return box->values["y"]; }

    // Starts a tween that runs until the test ends.
    void start(std::weak_ptr<rt::PropertyTarget> target, Tween tween) {
        // Dropping the returned token would end the tween at once, so it is kept in the fixture.
        tokens.push_back(Tweener::addTween(std::move(target), std::move(tween)));
    }

    std::vector<rt::TweenToken> tokens;
    std::shared_ptr<Box> box = std::make_shared<Box>();
    int completes = 0;
    std::function<void()> countCompletion() {
        return [this] { ++completes; };
    }
};

TEST_F(TweenerTest, DelayedTweenFollowsItsCurveAndEndsExactlyOnTarget) {
    const QEasingCurve::Type easings[] = {QEasingCurve::OutExpo, QEasingCurve::InOutSine,
                                          QEasingCurve::OutSine, QEasingCurve::OutBounce,
                                          QEasingCurve::Linear};
    for (auto easing : easings) {
        // Restarts the clock so that the frame boundaries fall at the same times for each curve.
        SetUp();
        box->values["x"] = 20;
        start(box, {.properties = {{"x", 120.3}},
                    .time = 1,
                    .delay = 0.5,
                    .easing = easing,
                    .onComplete = countCompletion()});
        Clock::advance(400);
        EXPECT_EQ(x(), 20) << easing; // waiting for the delay
        box->values["x"] = 10;        // the start value is read when the tween starts
        Clock::advance(100);
        EXPECT_EQ(x(), 10);
        Clock::advance(500); // halfway, on a frame boundary (frame 60)
        // The distance is 120.3 - 10 = 110.3, measured from the value set during the delay and not
        // from the earlier 20. For the linear curve this gives 10 + 55.15 = 65.15.
        EXPECT_DOUBLE_EQ(x(), 10 + 110.3 * QEasingCurve(easing).valueForProgress(0.5)) << easing;
        // Stops at 1499 ms, one short of the 500 ms delay plus the 1000 ms run, where the tween
        // must still count as running.
        Clock::advance(499);
        EXPECT_EQ(completes, 0);
        EXPECT_TRUE(Tweener::isTweening(box.get()));
        Clock::advance(1);
        // Compared exactly: the last step has to set the target value itself, without the rounding
        // of start plus distance.
        EXPECT_EQ(x(), 120.3) << easing;
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(Tweener::isTweening(box.get()));
        completes = 0;
    }
}

TEST_F(TweenerTest, DefaultEasingIsExponentialOut) {
    start(box, {.properties = {{"x", 100}}, .time = 1});
    Clock::advance(500);
    EXPECT_DOUBLE_EQ(x(), 100 * QEasingCurve(QEasingCurve::OutExpo).valueForProgress(0.5));
}

TEST_F(TweenerTest, NewTweenOfAPropertyReplacesTheRunningOneOthersKeepGoing) {
    int firstUpdates = 0;
    start(box, {.properties = {{"x", 100}, {"y", 100}},
                .time = 1,
                .easing = QEasingCurve::Linear,
                .onUpdate = [&] { ++firstUpdates; },
                .onComplete = countCompletion()});
    Clock::advance(500);
    EXPECT_DOUBLE_EQ(x(), 50);
    // Takes x over at 50 and brings it to -50 by 750 ms. The first tween keeps only y, which
    // stands at 75 by then and at 100 after the full second.
    start(box, {.properties = {{"x", -50}}, .time = 0.25, .easing = QEasingCurve::Linear});
    Clock::advance(250);
    EXPECT_EQ(x(), -50);
    EXPECT_DOUBLE_EQ(y(), 75);
    Clock::advance(250);
    EXPECT_EQ(x(), -50);
    EXPECT_EQ(y(), 100);
    // Losing one of its two properties doesn't stop the first tween from completing.
    EXPECT_EQ(completes, 1);
    // One second at 60 frames a second, with one update for each frame.
    EXPECT_EQ(firstUpdates, 60);
}

TEST_F(TweenerTest, TweenLeftWithoutPropertiesEndsWithoutCompletion) {
    start(box, {.properties = {{"x", 100}}, .time = 1, .onComplete = countCompletion()});
    Clock::advance(100);
    // Takes the only property of the first tween, which then has nothing left to move and ends
    // without calling its completion.
    start(box, {.properties = {{"x", 5}}, .time = 0.5, .easing = QEasingCurve::Linear});
    Clock::advance(1000);
    EXPECT_EQ(x(), 5);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenerTest, TweenChainedAfterAnotherByItsDelayLeavesItAlone) {
    // A pulse: out to 1.95 over 0.1 s, back to 1 over 0.5 s once the first has ended.
    box->values["alpha"] = 1;
    std::vector<double> atFirstEnd;
    start(box,
          {.properties = {{"alpha", 1.95}}, .time = 0.1, .easing = QEasingCurve::OutSine, .onComplete = [&] {
               atFirstEnd.push_back(box->values["alpha"]);
           }});
    // Added while the first tween is still running on the same property. The takeover has to wait
    // until the delay is over, or the first tween would be cut off before it reaches 1.95.
    start(box, {.properties = {{"alpha", 1}},
                .time = 0.5,
                .delay = 0.1,
                .easing = QEasingCurve::OutBounce,
                .onComplete = countCompletion()});
    Clock::advance(600);
    EXPECT_EQ(atFirstEnd, std::vector<double>{1.95});
    EXPECT_EQ(box->values["alpha"], 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenerTest, TweenWhoseTargetDiesEndsSilently) {
    start(box, {.properties = {{"x", 100}}, .time = 1, .onComplete = countCompletion()});
    Clock::advance(300);
    // The address is kept only as a key for isTweening and is not dereferenced after the box is
    // gone.
    const Box* gone = box.get();
    box.reset();
    Clock::advance(1000);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(Tweener::isTweening(gone));
    // A tween without time or delay would normally apply and complete during the call; with an
    // expired target it must not complete at all.
    start(std::weak_ptr<Box>(), {.properties = {{"x", 1}}, .onComplete = countCompletion()});
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenerTest, RemoveTweensStopsWhereItStands) {
    auto other = std::make_shared<Box>();
    start(box, {.properties = {{"x", 100}}, .time = 1, .onComplete = countCompletion()});
    start(other, {.properties = {{"x", 100}}, .time = 1, .onComplete = countCompletion()});
    Clock::advance(500);
    const double halfway = x();
    Tweener::removeTweens(box.get());
    EXPECT_FALSE(Tweener::isTweening(box.get()));
    EXPECT_TRUE(Tweener::isTweening(other.get()));
    Clock::advance(1000);
    EXPECT_EQ(x(), halfway);
    EXPECT_EQ(other->values["x"], 100);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenerTest, TweenWithoutTimeOrDelayAppliesAtOnce) {
    // Keeps the token in the test so that its state can be checked: the work is finished before
    // addTween returns, so it is already inactive.
    auto token = Tweener::addTween(box, {.properties = {{"x", 7}}, .onComplete = countCompletion()});
    EXPECT_EQ(x(), 7);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(Tweener::isTweening(box.get()));
    EXPECT_FALSE(token.active());
}

TEST_F(TweenerTest, UnknownPropertyStopsADebugBuildAndIsDroppedOtherwise) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a debug build the statement runs in a child process that must die with the property name
    // in its output. With NDEBUG it simply runs here, so the tween it starts is the one checked
    // below.
    EXPECT_DEBUG_DEATH(start(box, {.properties = {{"x", 7}, {"missing", 3}}, .time = 1}), "missing");
#ifdef NDEBUG
    Clock::advance(1000);
    EXPECT_EQ(x(), 7);
    EXPECT_FALSE(box->values.contains("missing"));
#endif
}

TEST_F(TweenerTest, DroppingTheTokenEndsTheTweenWithoutCompletion) {
    // The completion captures this, so the tween must not outlive the dialog. The token member
    // ends it on destruction and, being declared last, is destroyed before the other members.
    struct Dialog {
        std::shared_ptr<Box> face = std::make_shared<Box>();
        int* closed;
        rt::TweenToken fade;
        explicit Dialog(int* closed) : closed(closed) {
            fade = Tweener::addTween(
                face, {.properties = {{"alpha", 0}}, .time = 0.5, .onComplete = [this] { ++*this->closed; }});
        }
    };
    auto dialog = std::make_unique<Dialog>(&completes);
    auto keepFace = dialog->face; // the target outlives the dialog that captured itself
    Clock::advance(200);
    EXPECT_TRUE(dialog->fade.active());
    dialog.reset(); // replaced in the middle of its fade
    EXPECT_FALSE(Tweener::isTweening(keepFace.get()));
    Clock::advance(1000);
    EXPECT_EQ(completes, 0);
    const double faded = keepFace->values["alpha"];
    // The fade was stopped after 200 of its 500 ms, so alpha never reached 0.
    EXPECT_GT(faded, 0);

    auto token =
        Tweener::addTween(box, {.properties = {{"x", 10}}, .time = 0.1, .onComplete = countCompletion()});
    // Moving hands the running tween to the new token and leaves the old one inactive; the tween
    // itself goes on and completes.
    auto moved = std::move(token);
    EXPECT_FALSE(token.active());
    Clock::advance(100);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(moved.active()); // completed
    moved.cancel();               // harmless once spent
    auto cancelled = Tweener::addTween(box, {.properties = {{"x", 20}}, .time = 0.1});
    cancelled.cancel();
    Clock::advance(100);
    EXPECT_EQ(x(), 10);
}

TEST_F(TweenerTest, CompletionMayStartTheNextTweenOfTheSameProperty) {
    // The second tween is added from inside the completion of the first and has to survive the
    // removal of the one just ended. It starts at 100 ms with x at 10 and reaches 0 at 200 ms.
    start(box, {.properties = {{"x", 10}}, .time = 0.1, .onComplete = [&] {
                    start(box, {.properties = {{"x", 0}}, .time = 0.1, .onComplete = countCompletion()});
                }});
    Clock::advance(100);
    EXPECT_EQ(x(), 10);
    Clock::advance(100);
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(completes, 1);
}

TEST(TweenEasing, PennerNamesMapToQtCurves) {
    // The all lower case entry shows that letter case is ignored, and the last one that an unknown
    // name gives nullopt instead of a default curve.
    const struct {
        const char* name;
        std::optional<QEasingCurve::Type> type;
    } cases[] = {{"linear", QEasingCurve::Linear},           {"easeOutExpo", QEasingCurve::OutExpo},
                 {"easeinoutsine", QEasingCurve::InOutSine}, {"easeOutSine", QEasingCurve::OutSine},
                 {"easeOutBounce", QEasingCurve::OutBounce}, {"easeInQuad", QEasingCurve::InQuad},
                 {"easeOutInBack", QEasingCurve::OutInBack}, {"wobble", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(Tween::easingNamed(c.name), c.type) << c.name;
}

} // namespace
