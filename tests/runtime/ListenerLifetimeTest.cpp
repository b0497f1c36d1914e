/*
 * Checks when event listeners run and when they stop: by priority, by removal during a dispatch,
 * by the end of a token or its holder, and by the end of the dispatcher itself. Listeners added
 * with addEventListener stay until removed by id, while those from listen or Subscriptions go with
 * the object that holds them. Most tests append to a trace string or count calls, so order and
 * omissions show in the final value.
 */
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/Subscriptions.h"

#include <gtest/gtest.h>
#include <memory>

using rt::Event;
using rt::EventDispatcher;

TEST(ListenerLifetime, PriorityThenRegistrationOrder) {
    EventDispatcher d;
    QString trace;
    d.addEventListener("x", [&](Event&) { trace += "a"; });
    d.addEventListener("x", [&](Event&) { trace += "b"; }, {.priority = 5});
    d.addEventListener("x", [&](Event&) { trace += "c"; });
    d.addEventListener("x", [&](Event&) { trace += "d"; }, {.priority = 5});
    d.dispatchEvent(Event("x"));
    // Higher priority goes first and ties keep the order of registration: b and d at 5, then a and
    // c at the default.
    EXPECT_EQ(trace, "bdac");
}

TEST(ListenerLifetime, RemovedDuringDispatchIsSkippedAddedWaits) {
    EventDispatcher d;
    QString trace;
    rt::ListenerId second = 0;
    d.addEventListener("x", [&](Event&) {
        trace += "1";
        d.removeEventListener("x", second);
        d.addEventListener("x", [&](Event&) { trace += "3"; });
    });
    second = d.addEventListener("x", [&](Event&) { trace += "2"; });
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(trace, "1");
    d.dispatchEvent(Event("x"));
    // The second dispatch runs 1 and the 3 added during the first, giving "1" + "13"; the 3 it
    // adds itself waits again. Removing the same id a second time does no harm.
    EXPECT_EQ(trace, "113");
}

TEST(ListenerLifetime, TokenRemovesOnDestructionAndOutlivesItsDispatcher) {
    int calls = 0;
    auto d = std::make_unique<EventDispatcher>();
    {
        rt::Subscriptions subs;
        subs.on(*d, "x", [&](Event&) { ++calls; });
        d->dispatchEvent(Event("x"));
    }
    d->dispatchEvent(Event("x"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d->hasEventListener("x"));

    rt::Listener token = d->listen("x", [&](Event&) { ++calls; });
    d.reset();
    token.reset(); // the dispatcher is gone: must not touch it
    EXPECT_FALSE(token.active());
}

TEST(ListenerLifetime, MemberFunctionHandlersGoWithTheirHolder) {
    struct Base {
        int calls = 0;
        void onBase(Event&) { ++calls; }
    };
    struct Panel : Base {
        QString seen;
        void onOwn(Event& e) { seen += e.type(); }
        // Declared last, so it is destroyed first and the handlers are gone before the members
        // they use.
        rt::Subscriptions subscriptions;
    };
    EventDispatcher d;
    auto panel = std::make_unique<Panel>();
    panel->subscriptions.on(d, "a", panel.get(), &Panel::onOwn);
    panel->subscriptions.on(d, "b", panel.get(), &Panel::onBase, {.priority = 1});
    d.dispatchEvent(Event("a"));
    d.dispatchEvent(Event("b"));
    EXPECT_EQ(panel->seen, "a");
    EXPECT_EQ(panel->calls, 1);
    panel.reset();
    EXPECT_FALSE(d.hasEventListener("a"));
    EXPECT_FALSE(d.hasEventListener("b"));
}

TEST(ListenerLifetime, DispatcherDestroyedByItsOwnListenerStopsTheRest) {
    auto d = std::make_unique<EventDispatcher>();
    int later = 0;
    d->addEventListener("x", [&](Event&) { d.reset(); });
    d->addEventListener("x", [&](Event&) { ++later; });
    Event e("x");
    // The first listener frees the dispatcher while this call is still running, so nothing of the
    // dispatcher may be used once that listener returns.
    d->dispatchEvent(e);
    EXPECT_EQ(later, 0);
}

TEST(ListenerLifetime, BroadcastReachesEveryListenerOfTheTypeOnly) {
    EventDispatcher a, b, c;
    QString trace;
    // The token must be kept, as dropping it would remove the listener. The target check shows
    // that a broadcast names each receiving dispatcher as the target.
    auto la = a.listen(Event::ENTER_FRAME, [&](Event& e) { trace += e.target() == &a ? "a" : "?"; });
    auto lb = b.listen(Event::ENTER_FRAME, [&](Event&) { trace += "b"; });
    auto lc = c.listen(Event::RENDER, [&](Event&) { trace += "c"; });
    Event frame(Event::ENTER_FRAME);
    EventDispatcher::broadcast(frame);
    lb.reset();
    EventDispatcher::broadcast(frame);
    EXPECT_EQ(trace, "aba");
}
