/*
 * Sends events through small display trees and compares the order in which listeners run with a
 * written trace. An event goes down from the root through capture listeners, reaches the target
 * and, if it bubbles, climbs back up. The tests then disturb that path by stopping the event,
 * changing listeners, destroying nodes or dispatching the same event again. The later tests cover
 * events that the tree itself sends when nodes move, tree changes that are refused, and the focus
 * held by the stage.
 */
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/Subscriptions.h"

#include "runtime/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

// root > mid > leaf, each listener appending its name to a trace. The leaf's capture listener never
// runs (capture listeners skip the target), and L1 outranks L2 by priority although added later.
struct ThreeLevels {
    // Members are initialised in the order of declaration, and each node is added to the one above
    // it, so root, mid and leaf must stay in this order.
    SpritePtr root = Sprite::create();
    SpritePtr mid = root->addChild(Sprite::create());
    SpritePtr leaf = mid->addChild(Sprite::create());
    QString trace;
    // Names the listener that stops the event. No listener has an empty name, so the default lets
    // the event run its full course.
    QString stopAt;
    bool immediate = false;

    ThreeLevels() {
        on(*root, "Rc", true);
        on(*mid, "Mc1", true);
        on(*mid, "Mc2", true);
        on(*leaf, "Lc", true);
        on(*leaf, "L2", false);
        on(*leaf, "L1", false, 1);
        on(*mid, "Mb1", false);
        on(*mid, "Mb2", false);
        on(*root, "Rb", false);
    }
    // The listener keeps its own copy of the name but a plain pointer to this object, so a
    // ThreeLevels must not be copied or moved once built.
    void on(DisplayObject& node, QString name, bool capture, int priority = 0) {
        node.addEventListener("x", [this, name](Event& e) { record(name, e); }, {capture, priority});
    }
    // The name is written before the event is stopped, so the stopping listener still appears in
    // the trace. A plain stop lets the other listeners of the same node finish, while an immediate
    // stop skips those as well.
    void record(const QString& name, Event& e) {
        trace += name + " ";
        if (name != stopAt)
            return;
        if (immediate)
            e.stopImmediatePropagation();
        else
            e.stopPropagation();
    }
};

struct FlowCase {
    const char* stopAt;
    bool immediate;
    bool bubbles;
    const char* expected;
};

} // namespace

TEST(DisplayEventFlow, CaptureTargetBubbleOrderWithStopsAndPriorities) {
    // Stopping at Mb1 shows the difference between nodes and listeners: Mb2 sits on the same node
    // and still runs, but Rb on the root does not. Without bubbling, the trace ends after the
    // target's own listeners.
    const FlowCase cases[] = {
        {"", false, true, "Rc Mc1 Mc2 L1 L2 Mb1 Mb2 Rb "},
        {"", false, false, "Rc Mc1 Mc2 L1 L2 "},
        {"Mc1", false, true, "Rc Mc1 Mc2 "},
        {"Mc1", true, true, "Rc Mc1 "},
        {"L1", false, true, "Rc Mc1 Mc2 L1 L2 "},
        {"L1", true, true, "Rc Mc1 Mc2 L1 "},
        {"Mb1", false, true, "Rc Mc1 Mc2 L1 L2 Mb1 Mb2 "},
        {"Rc", true, true, "Rc "},
    };
    for (const auto& c : cases) {
        ThreeLevels tree;
        tree.stopAt = c.stopAt;
        tree.immediate = c.immediate;
        Event event("x", c.bubbles);
        tree.leaf->dispatchEvent(event);
        EXPECT_EQ(tree.trace, c.expected) << "stop at " << c.stopAt << " immediate " << c.immediate;
        // The target can still be read after the dispatch has finished, even if the event was
        // stopped on its way.
        EXPECT_EQ(event.target(), tree.leaf.get());
    }
}

TEST(DisplayEventFlow, PhasesAndCurrentTargetAsSeenByListeners) {
    ThreeLevels tree;
    QString seen;
    auto describe = [&](Event& e) {
        seen += QString::number(int(e.eventPhase()));
        seen += e.currentTarget() == tree.mid.get() ? "m " : "? ";
    };
    tree.mid->addEventListener("x", describe, {.capture = true});
    tree.mid->addEventListener("x", describe);
    tree.leaf->dispatchEvent(Event("x", true));
    // Phase 1 is capture and phase 3 is bubbling. The middle node is never the target here, so
    // phase 2 does not appear, and the current target is the node whose listener is running, not
    // the leaf.
    EXPECT_EQ(seen, "1m 3m ");
}

TEST(DisplayEventFlow, ListenersRemovedDuringDispatchAreSkippedAndAddedOnesWait) {
    ThreeLevels tree;
    ListenerId late = tree.root->addEventListener("x", [&](Event&) { tree.trace += "late "; });
    // The listener on the leaf runs before the event climbs, so both changes hit nodes that it has
    // yet to reach. The removed listener must not run any more, and the added one must not run
    // yet.
    tree.leaf->addEventListener("x", [&](Event&) {
        tree.root->removeEventListener("x", late);
        tree.mid->addEventListener("x", [&](Event&) { tree.trace += "new "; });
    });
    tree.leaf->dispatchEvent(Event("x", true));
    EXPECT_EQ(tree.trace, "Rc Mc1 Mc2 L1 L2 Mb1 Mb2 Rb ");
    tree.trace.clear();
    tree.leaf->dispatchEvent(Event("x", true));
    // The second dispatch runs the listener added during the first and adds another one, which has
    // to wait in turn. That is why the count is 1 and not 2.
    EXPECT_EQ(tree.trace.count("new "), 1);
    EXPECT_FALSE(tree.trace.contains("late"));
}

TEST(DisplayEventFlow, NoListenerOfADestroyedOwnerRuns) {
    ThreeLevels tree;
    struct Owner {
        Subscriptions subs;
    };
    auto owner = std::make_unique<Owner>();
    owner->subs.on(*tree.root, "x", [&](Event&) { tree.trace += "owner "; });
    // Destroying the owner takes its subscriptions with it while the event is still at the leaf,
    // so the root must no longer call a listener whose owner is gone.
    tree.leaf->addEventListener("x", [&](Event&) { owner.reset(); });
    tree.leaf->dispatchEvent(Event("x", true));
    EXPECT_FALSE(tree.trace.contains("owner"));
}

TEST(DisplayEventFlow, NodeDestroyedMidDispatchIsSkippedAndTheTargetStaysValid) {
    ThreeLevels tree;
    std::weak_ptr<Sprite> weakMid = tree.mid;
    std::weak_ptr<Sprite> weakLeaf = tree.leaf;
    // With these references dropped, the middle node is held only by the tree, so removing the
    // root's children destroys it in the middle of the dispatch.
    tree.mid.reset();
    tree.leaf.reset();
    weakLeaf.lock()->addEventListener("x", [&](Event&) { tree.root->removeChildren(); });
    tree.root->addEventListener("x", [&](Event& e) {
        tree.trace += static_cast<DisplayObject*>(e.target())->parent() ? "attached " : "detached ";
    });
    // The temporary pointer from lock keeps the leaf alive until this statement ends. The root's
    // listener can therefore still use the target, which has lost its parent by then.
    weakLeaf.lock()->dispatchEvent(Event("x", true));
    EXPECT_TRUE(weakMid.expired());
    EXPECT_TRUE(weakLeaf.expired());
    // Mb1 and Mb2 are missing because their node is gone, but the event still reaches the root.
    EXPECT_EQ(tree.trace, "Rc Mc1 Mc2 L1 L2 Rb detached ");
}

namespace {

// Logs "node:type@target" for the tree events on every node it watches.
struct TreeLog {
    QStringList lines;
    std::vector<Listener> tokens;
    // The listeners hold plain references to this log and to the node, so both must outlive the
    // tokens. "p:added@c" means that p heard that c was added.
    void watch(DisplayObject& node) {
        for (const QString& type :
             {Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE})
            tokens.push_back(node.listen(type, [this, &node](Event& e) {
                lines << node.name() + ":" + e.type() + "@" + static_cast<DisplayObject*>(e.target())->name();
            }));
    }
    // Emptying the log while returning it makes each step see just its own events.
    QStringList take() { return std::exchange(lines, {}); }
};

SpritePtr named(const QString& name) {
    auto s = Sprite::create();
    s->setName(name);
    return s;
}

} // namespace

TEST(DisplayEventFlow, AddedRemovedAndStageEventsAsTheTreeChanges) {
    auto stage = Stage::create(100, 100);
    stage->setName("stage");
    // The node "other" joins the stage before anything is watched, so its own arrival is not
    // logged.
    auto p = named("p"), c = named("c"), other = stage->addChild(named("other"));
    TreeLog log;
    log.watch(*stage);
    for (const auto& node : {p, c, other})
        log.watch(*node);

    struct Step {
        std::function<void()> action;
        QStringList expected;
    };
    // Each step starts from the tree the previous one left, so their order matters. The added and
    // removed events bubble to the ancestors, while the stage events go to each node of the moved
    // subtree, parent first. Moving p from the stage to "other" is a full removal followed by an
    // addition. Adding it again where it already is does nothing, and off the stage there are no
    // stage events.
    const Step steps[] = {
        {[&] { p->addChild(c); }, {"c:added@c", "p:added@c"}},
        {[&] { stage->addChild(p); }, {"p:added@p", "stage:added@p", "p:addedToStage@p", "c:addedToStage@c"}},
        {[&] { other->addChild(p); },
         {"p:removed@p", "stage:removed@p", "p:removedFromStage@p", "c:removedFromStage@c", "p:added@p",
          "other:added@p", "stage:added@p", "p:addedToStage@p", "c:addedToStage@c"}},
        {[&] { other->addChild(p); }, {}},
        {[&] { stage->removeChild(other); },
         {"other:removed@other", "stage:removed@other", "other:removedFromStage@other",
          "p:removedFromStage@p", "c:removedFromStage@c"}},
        {[&] { p->removeChildAt(0); }, {"c:removed@c", "p:removed@c", "other:removed@c"}},
        {[&] { EXPECT_EQ(c->removeFromParent(), nullptr); }, {}},
        {[&] { EXPECT_EQ(p->removeFromParent(), p); }, {"p:removed@p", "other:removed@p"}},
        {[&] { other->addChild(p); }, {"p:added@p", "other:added@p"}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].action();
        EXPECT_EQ(log.take(), steps[i].expected) << "step " << i;
    }
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(p->stage(), nullptr);
    EXPECT_EQ(other->numChildren(), 1);
}

TEST(DisplayEventFlow, ATravellingEventDispatchedAgainTravelsAsACopy) {
    ThreeLevels t;
    auto other = Sprite::create();
    QStringList seen;
    auto forward = t.leaf->listen("x", [&](Event& e) {
        // The event is already travelling here, so this sends a copy. The original must keep its
        // target and its way up, whatever listeners do to the copy.
        other->dispatchEvent(e);
        seen << QString("back %1").arg(e.target() == t.leaf.get());
    });
    auto inner = other->listen("x", [&](Event& e) {
        // Reading localX shows that the copy is still a MouseEvent with its own fields and not
        // just a plain Event. The nested dispatch finishes first, so "copy" is logged before
        // "back".
        seen << QString("copy %1 %2").arg(e.target() == other.get()).arg(e.as<MouseEvent>()->localX);
        e.stopImmediatePropagation();
    });
    MouseEvent event("x");
    event.localX = 7;
    t.leaf->dispatchEvent(event);
    EXPECT_EQ(t.trace, "Rc Mc1 Mc2 L1 L2 Mb1 Mb2 Rb "); // the copy's stop stayed with the copy
    EXPECT_EQ(seen, (QStringList{"copy 1 7", "back 1"}));
    EXPECT_EQ(event.target(), t.leaf.get());
    EXPECT_FALSE(event.travelling());
}

TEST(DisplayEventFlow, ChildrenWalkedWhileBeingRemovedAreAllRemoved) {
    auto panel = Sprite::create();
    for (int i = 0; i < 5; ++i)
        panel->addChild(Sprite::create());
    // Each pass shortens the list being walked. The walk must still reach all five children, where
    // plain indexing would skip every second one.
    for (const auto& child : panel->children())
        child->removeFromParent();
    EXPECT_EQ(panel->numChildren(), 0);
}

TEST(DisplayEventFlow, InvalidTreeChangesAreRefused) {
    auto stage = Stage::create(100, 100);
    auto a = stage->addChild(Sprite::create());
    auto b = a->addChild(Sprite::create());
    // A node can't go into its own descendant or into itself, and a stage can't become a child.
    // The rest are a grandchild passed to removeChild and indexes beyond the single child of a.
    // Each call returns null, and the last two checks show that the tree is unchanged.
    EXPECT_EQ(b->addChild(a), nullptr);
    EXPECT_EQ(a->addChild(a), nullptr);
    EXPECT_EQ(a->addChild(std::static_pointer_cast<DisplayObject>(stage)), nullptr);
    EXPECT_EQ(stage->removeChild(b.get()), nullptr);
    EXPECT_EQ(a->addChildAt(Sprite::create(), 5), nullptr);
    EXPECT_EQ(a->getChildAt(3), nullptr);
    EXPECT_EQ(b->parent(), a.get());
    EXPECT_TRUE(stage->contains(b));
}

TEST(DisplayEventFlow, FocusLeavesWithItsSubtreeAndWithDestruction) {
    auto stage = Stage::create(100, 100);
    auto panel = stage->addChild(Sprite::create());
    auto field = panel->addChild(Sprite::create());
    stage->setFocus(field);
    // The variables still hold both sprites, so here the focus is lost because the subtree left
    // the stage, not because an object died.
    stage->removeChild(panel);
    EXPECT_EQ(stage->focus(), nullptr);

    auto other = stage->addChild(Sprite::create());
    stage->setFocus(other);
    stage->removeChild(other);
    EXPECT_EQ(stage->focus(), nullptr);
    auto offStage = Sprite::create();
    stage->setFocus(offStage);
    // This drops the test's reference to the sprite. A focus that kept its object alive would
    // still return it.
    offStage.reset();
    EXPECT_EQ(stage->focus(), nullptr);
}
