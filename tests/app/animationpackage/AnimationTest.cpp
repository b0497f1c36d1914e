/*
 * Runs the appear, disappear and slide animations on a headless stage and checks the values they
 * pass through, frame by frame, and the start and stop events they send. A typical test sets the
 * node's opening state, gets an animation from the factory, starts it and then moves time on
 * through the host. The fixture logs both kinds of event in one list, so a test can tell that a
 * stop came exactly once or not at all.
 */
#include "app/animationpackage/AnimationEvent.h"
#include "app/animationpackage/AnimationFactory.h"
#include "runtime/display/Sprite.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/time/Clock.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace velmora::animationpackage {

namespace {

// A node on a headless stage and a record of the events an animation of it sends.
struct Animated : ::testing::Test {
    // The clock is reset through a static call, so that time run by an earlier test does not carry
    // over into this one.
    Animated() { rt::Clock::reset(); }

    rt::HeadlessHost host;
    // Built from host, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    rt::SpritePtr node = host.stage().addChild(rt::Sprite::create());
    std::vector<QString> events;

    AnimationPtr make(const QString& type, rt::DisplayObjectPtr target) {
        AnimationPtr animation = AnimationFactory::createAnimation(type, std::move(target));
        // For an unknown type the factory gives null, which is handed back without listeners.
        if (animation)
            for (const QString& t : {AnimationEvent::ANIMATION_START, AnimationEvent::ANIMATION_STOP})
                listeners.push_back(
                    animation->listen(t, [this](rt::Event& e) { events.push_back(e.type()); }));
        return animation;
    }
    int stops() const {
        return int(std::count(events.begin(), events.end(), AnimationEvent::ANIMATION_STOP));
    }
    // Runs frames until the animation ends (at most limit), recording what the probe reads after
    // each frame that changed it.
    template <class Probe>
    std::vector<double> run(const IAnimation& animation, Probe probe, int limit = 400) {
        // The comparison is exact, so a frame that leaves the probe unchanged adds nothing, such
        // as the closing frame of a fade that only sends the stop.
        std::vector<double> seen;
        for (int i = 0; i < limit && animation.isAlive(); ++i) {
            const double before = probe();
            host.frames(1);
            if (probe() != before)
                seen.push_back(probe());
        }
        return seen;
    }

    // Declared after events and so destroyed before it, since the callbacks write into that list.
    std::vector<rt::Listener> listeners;
};

double percent(const rt::DisplayObject& node) {
    return std::round(node.alpha() * 100);
}

} // namespace

TEST_F(Animated, FactoryKnowsThreeTypesAndNothingElse) {
    for (const QString& type : {AnimationFactory::ANIMATION_APPEAR, AnimationFactory::ANIMATION_DISAPPEAR,
                                AnimationFactory::ANIMATION_SLIDE}) {
        const AnimationPtr animation = AnimationFactory::createAnimation(type, node);
        ASSERT_NE(animation, nullptr) << type.toStdString();
        EXPECT_TRUE(animation->isAlive());
    }
    EXPECT_EQ(AnimationFactory::createAnimation(QStringLiteral("animation_spin"), node), nullptr);
}

TEST_F(Animated, FadeInTakes28ChangingFramesThenStopsOnceOnThe29th) {
    node->setAlpha(0);
    const AnimationPtr appear = make(AnimationFactory::ANIMATION_APPEAR, node);
    appear->start();
    EXPECT_EQ(events, std::vector<QString>{AnimationEvent::ANIMATION_START});
    // The values fit a step of a tenth of the percent still to go, rounded up: 10 of 100, 9 of 90,
    // then 9 for the 81 left (8.1 rounded up), which makes 28. Rounding up keeps the step at 1 or
    // more, so the goal is really reached.
    const std::vector<double> expected{10, 19, 28, 36, 43, 49, 55, 60, 64, 68, 72, 75, 78, 81,
                                       83, 85, 87, 89, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100};
    std::vector<double> seen;
    for (int frame = 1; frame <= 28; ++frame) {
        host.frames(1);
        seen.push_back(percent(*node));
        EXPECT_EQ(stops(), 0) << frame;
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(node->alpha(), 1);
    // Frame 28 lands on full opacity with the animation still running; the stop comes one frame
    // later.
    host.frames(1);
    EXPECT_EQ(stops(), 1);
    EXPECT_FALSE(appear->isAlive());
    host.frames(10);
    // Stopping an animation that has already ended must not send a second event.
    appear->stop();
    EXPECT_EQ(stops(), 1);
}

TEST_F(Animated, FadeOutStartsFromTheCurrentOpacity) {
    node->setAlpha(0.5);
    const AnimationPtr disappear = make(AnimationFactory::ANIMATION_DISAPPEAR, node);
    disappear->start();
    const std::vector<double> seen = run(*disappear, [this] { return percent(*node); });
    ASSERT_GE(seen.size(), 4u);
    // From 50 percent, 5 comes off, then 4.5 rounded up to 5, then 4, then 3.6 rounded up to 4.
    EXPECT_EQ(std::vector<double>(seen.begin(), seen.begin() + 4), (std::vector<double>{45, 40, 36, 32}));
    EXPECT_EQ(seen.back(), 0);
    EXPECT_EQ(node->alpha(), 0);
    EXPECT_EQ(stops(), 1);
}

TEST_F(Animated, FadeOutFromFullMirrorsTheFadeIn) {
    const AnimationPtr disappear = make(AnimationFactory::ANIMATION_DISAPPEAR, node);
    disappear->start();
    const std::vector<double> seen = run(*disappear, [this] { return percent(*node); });
    ASSERT_EQ(seen.size(), 28u);
    // These are 100 less the 10, 19 and 28 of the fade in.
    EXPECT_EQ(std::vector<double>(seen.begin(), seen.begin() + 3), (std::vector<double>{90, 81, 72}));
    EXPECT_EQ(std::vector<double>(seen.end() - 2, seen.end()), (std::vector<double>{1, 0}));
}

TEST_F(Animated, SlidePassesTheEasedPositionsAndEndsOnTheGoal) {
    const AnimationPtr slide = make(AnimationFactory::ANIMATION_SLIDE, node);
    auto goal = std::make_shared<rt::Record>(rt::Record{{"x", 200}, {"y", 0}});
    slide->start(rt::Record{{"position", rt::Value(goal)}});
    const std::vector<double> seen = run(*slide, [this] { return node->x(); });
    ASSERT_EQ(seen.size(), 29u);
    // The positions fit a step of an eighth of the distance left, rounded up: 25 of 200, 22 of
    // 175, 20 of 153, 17 of 133 and 15 of 116, which adds up to 99.
    EXPECT_EQ(std::vector<double>(seen.begin(), seen.begin() + 5), (std::vector<double>{25, 47, 67, 84, 99}));
    EXPECT_EQ(seen.back(), 200);
    EXPECT_EQ(node->y(), 0);
    EXPECT_EQ(stops(), 1);
}

TEST_F(Animated, SlideWithoutAPositionGoesToTheOrigin) {
    node->setX(-16);
    node->setY(40);
    const AnimationPtr slide = make(AnimationFactory::ANIMATION_SLIDE, node);
    slide->start();
    run(*slide, [this] { return node->x() + node->y(); });
    EXPECT_EQ(node->x(), 0);
    EXPECT_EQ(node->y(), 0);
    EXPECT_EQ(stops(), 1);
}

TEST_F(Animated, DestroyingARunningAnimationIsSilent) {
    node->setAlpha(0);
    const AnimationPtr appear = make(AnimationFactory::ANIMATION_APPEAR, node);
    appear->start();
    host.frames(3);
    appear->destroy();
    EXPECT_FALSE(appear->isAlive());
    appear->stop();
    // Forty frames and six seconds go past both the 29 frames of a full fade and the 5000 ms
    // safety stop, so either way of ending would show here. The opacity must stay at the third
    // frame's 28 percent.
    host.frames(40);
    host.advance(6000);
    EXPECT_EQ(stops(), 0);
    EXPECT_EQ(percent(*node), 28);
}

TEST_F(Animated, WithoutATargetStartDoesNothing) {
    for (const QString& type : {AnimationFactory::ANIMATION_APPEAR, AnimationFactory::ANIMATION_SLIDE}) {
        events.clear();
        const AnimationPtr animation = make(type, nullptr);
        animation->start();
        host.advance(6000);
        EXPECT_TRUE(events.empty()) << type.toStdString();
    }
}

// Someone else fades the node back every frame, so the goal is never reached.
TEST_F(Animated, AGoalKeptOutOfReachEndsWithTheSafetyStopAfter5000Ms) {
    node->setAlpha(0);
    rt::Listener meddler = node->listen(rt::Event::ENTER_FRAME, [this](rt::Event&) { node->setAlpha(0); });
    const AnimationPtr appear = make(AnimationFactory::ANIMATION_APPEAR, node);
    appear->start();
    host.advance(4999);
    EXPECT_EQ(stops(), 0);
    host.advance(1);
    EXPECT_EQ(stops(), 1);
    EXPECT_FALSE(appear->isAlive());
}

TEST_F(Animated, ATargetGoneDuringTheRunStopsIt) {
    node->setAlpha(0);
    const AnimationPtr appear = make(AnimationFactory::ANIMATION_APPEAR, node);
    appear->start();
    host.frames(2);
    host.stage().removeChild(node);
    node.reset();
    // Two frames bring the fade only to 19 percent, so a stop now comes from the lost target and
    // not from reaching the goal.
    host.frames(1);
    EXPECT_EQ(stops(), 1);
}

TEST_F(Animated, AStopListenerMayDropTheAnimation) {
    node->setAlpha(0.99);
    // At 99 percent one frame reaches the goal and the next sends the stop, within the five frames
    // run below. The listener resets the test's own pointer while that event is still being sent,
    // so the sender has to cope with losing this owner in the middle of the call.
    AnimationPtr appear = AnimationFactory::createAnimation(AnimationFactory::ANIMATION_APPEAR, node);
    int stopped = 0;
    rt::Listener drop = appear->listen(AnimationEvent::ANIMATION_STOP, [&](rt::Event&) {
        ++stopped;
        appear.reset();
    });
    appear->start();
    host.frames(5);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(appear, nullptr);
}

} // namespace velmora::animationpackage
