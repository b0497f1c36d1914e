/*
 * Tests the drawing tool base class through RecordingTool, which logs its drawing calls. A tool
 * takes size, colour and intensity from its custom data or from the record shared by its class,
 * and writes them back to that record. Live input goes through begin, add and end, which gather an
 * impact, a head record followed by points, and hand it to NewTimeMachine as an entry. Replay goes
 * through applyImpact, which draws the points of a time window and remembers that window for the
 * next call. Options, log and history outlive an instance, hence the reset around each test.
 */
#include "RecordingTool.h"
#include "support/ControllerStandIn.h"

#include "app/ApplicationState.h"
#include "app/events/ToolEvent.h"
#include "app/history/NewTimeMachine.h"

#include <gtest/gtest.h>

using velmora::history::NewTimeMachine;
using velmora::testing::ControllerStandIn;
using velmora::testing::RecordingTool;
using velmora::tools::AbstractTool;
using velmora::tools::Impact;
using velmora::tools::ImpactBounds;
using velmora::tools::ToolClass;

namespace {

class AbstractToolTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    static void resetAll() {
        velmora::testing::resetToolState();
        RecordingTool::log().clear();
    }

    static std::shared_ptr<RecordingTool> tool(const rt::Record& custom = {}) {
        return std::make_shared<RecordingTool>(RecordingTool::type(), custom);
    }
    // A head named "s" at `start` and one point per time.
    static Impact impact(double start, std::initializer_list<double> times,
                         const QString& kind = "recorder") {
        // The h field marks the head, and impact names the kind of tool the records belong to;
        // applyImpact refuses an impact of another kind.
        Impact records{rt::Record{{"h", true}, {"t", start}, {"impact", kind}, {"name", "s"}}};
        for (double t : times)
            records.push_back(rt::Record{{"p", rt::Record{{"x", 0}, {"y", 0}}}, {"t", t}});
        return records;
    }

    std::shared_ptr<ControllerStandIn> owner = ControllerStandIn::painting(8, 8);
};

// Custom data wins over the class options, and these win over the fallbacks 0.5, 0 and 1. A 0
// counts as not given, so in the second row the size of 0 gives way to the shared 0.3. Text is
// converted where it holds a number: "0.25" works and "x" falls through. Values outside the range
// are clamped instead: 7 becomes 1 and -3 becomes 0.005.
TEST_F(AbstractToolTest, InitialOptionsComeFromCustomDataThenSharedOptionsThenFallbacks) {
    struct Case {
        rt::Record custom;
        rt::Record shared;
        double size;
        unsigned color;
        double intensity;
    };
    const std::vector<Case> cases = {
        {{}, {}, 0.5, 0, 1},
        {{{"size", 0}, {"color", 0}},
         {{"size", 0.3}, {"color", 0x00FF00}, {"intensity", 0.4}},
         0.3,
         0x00FF00,
         0.4},
        {{{"size", 0.2}, {"color", 0x123456}, {"intensity", 0.6}},
         {{"size", 0.3}, {"color", 0x00FF00}},
         0.2,
         0x123456,
         0.6},
        {{{"size", "0.25"}, {"intensity", "x"}}, {{"size", 0}, {"intensity", 0}}, 0.25, 0, 1},
        {{{"size", 7}, {"intensity", -3}}, {}, 1, 0, 0.005},
    };
    for (const Case& c : cases) {
        // Creating a tool also writes the shared options, so without this reset one row would leak
        // into the next. The shared values are set before the tool is created, since it reads them
        // then.
        ToolClass::resetAllOptions();
        for (const auto& [name, value] : c.shared.fields())
            RecordingTool::type().optionsHolder().set(name, value);
        auto t = tool(c.custom);
        EXPECT_DOUBLE_EQ(t->size(), c.size);
        EXPECT_EQ(t->color(), c.color);
        EXPECT_DOUBLE_EQ(t->intensity(), c.intensity);
    }
}

TEST_F(AbstractToolTest, SettersClampAndWriteTheClassOptions) {
    auto t = tool();
    const rt::Record& options = t->abstractToolOptions();
    // Compares addresses: the tool works on the record of its class, not on a copy, so a setter
    // changes what later instances start with.
    EXPECT_EQ(&options, &RecordingTool::type().optionsHolder());
    // Unlike in custom data, a 0 given to a setter is a real value and is raised to 0.005.
    for (auto [given, stored] : std::vector<std::pair<double, double>>{{0, 0.005}, {2, 1}, {0.3, 0.3}}) {
        t->setSize(given);
        t->setIntensity(given);
        EXPECT_DOUBLE_EQ(t->size(), stored);
        EXPECT_DOUBLE_EQ(options.get("size").toNumber(), stored);
        EXPECT_DOUBLE_EQ(options.get("intensity").toNumber(), stored);
    }
    t->setColor(0xABCDEF);
    EXPECT_EQ(options.get("color").toNumber(), 0xABCDEF);
    EXPECT_EQ(options.get("class").toText(), "recorder");
    // Other classes keep their own record.
    EXPECT_FALSE(AbstractTool::type().optionsHolder().has("color"));
}

TEST_F(AbstractToolTest, AReplayInstanceWritesItsHeadSettingsIntoTheSharedOptions) {
    // The tool is a temporary and is gone after this line; what it wrote stays in the class
    // record.
    tool(rt::Record{{"size", 0.8}, {"intensity", 0.25}, {"color", 0x0000FF}});
    const rt::Record& options = RecordingTool::type().optionsHolder();
    EXPECT_DOUBLE_EQ(options.get("size").toNumber(), 0.8);
    EXPECT_DOUBLE_EQ(options.get("intensity").toNumber(), 0.25);
    EXPECT_EQ(options.get("color").toNumber(), 0x0000FF);
    // The reset changes the record in place, so the reference above sees the size back at 0.5 and
    // the colour absent.
    ToolClass::resetAllOptions();
    EXPECT_FALSE(options.has("color"));
    EXPECT_DOUBLE_EQ(options.get("size").toNumber(), 0.5);
}

TEST_F(AbstractToolTest, GdLooksInThePointThenTheHead) {
    const rt::Record head{{"color", 1}, {"size", 0.5}};
    const rt::Record point{{"color", 2}, {"size", rt::Value()}, {"t", 9}};
    struct Case {
        QString field;
        const rt::Record* head;
        rt::Value expected;
    };
    const std::vector<Case> cases = {
        {"color", &head, 2},    // the point wins
        {"size", &head, 0.5},   // a none value counts as absent
        {"t", &head, 9},        // only in the point
        {"missing", &head, {}}, // in neither
        {"size", nullptr, {}},  // no head to fall back on
        {"color", nullptr, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordingTool::gd(point, c.field, c.head), c.expected) << c.field.toStdString();
}

TEST_F(AbstractToolTest, ApplyImpactRefusesAndChangesNothing) {
    // One instance takes all four calls, so anything a refused call had changed would show in the
    // checks before the accepted one. The refusals are for a null controller, an empty impact and
    // an impact of another kind.
    auto t = tool();
    const Impact mine = impact(1, {2, 3});
    EXPECT_FALSE(t->applyImpact(mine, nullptr, owner->layer().get(), {1, 3}));
    EXPECT_FALSE(t->applyImpact({}, owner.get(), owner->layer().get(), {1, 3}));
    EXPECT_FALSE(t->applyImpact(impact(1, {2, 3}, "brush"), owner.get(), owner->layer().get(), {1, 3}));
    EXPECT_TRUE(RecordingTool::log().isEmpty());
    EXPECT_FALSE(t->previousBounds().start);
    EXPECT_EQ(t->document(), nullptr);
    EXPECT_TRUE(t->applyImpact(mine, owner.get(), owner->layer().get(), {1, 3}));
    EXPECT_EQ(t->document(), owner.get());
}

// Windows applied one after the other to one instance, and the calls they make.
TEST_F(AbstractToolTest, WindowsDrawEachPointOnceAndRedrawAfterAShorterOrRestartedWindow) {
    struct Case {
        const char* name;
        std::vector<ImpactBounds> windows;
        QStringList calls;
    };
    // In the growing case the second window draws only points 4 and 5, and finalize follows
    // because 5 is the last point of the impact. A shorter window cancels what was drawn and
    // starts again from 2. A window starting at 4 draws from point 3, the one just before its
    // start.
    const std::vector<Case> cases = {
        {"growing",
         {{1, 3}, {1, 5}},
         {"s cancel", "s cancel", "s prepare 2", "s do 2", "s do 3", "s do 4", "s do 5", "s finalize 5"}},
        {"same window twice", {{1, 3}, {1, 3}}, {"s cancel", "s cancel", "s prepare 2", "s do 2", "s do 3"}},
        {"shorter",
         {{1, 4}, {1, 2}},
         {"s cancel", "s cancel", "s prepare 2", "s do 2", "s do 3", "s do 4", "s cancel", "s prepare 2",
          "s do 2"}},
        {"new start",
         {{1, 3}, {4, 5}},
         {"s cancel", "s cancel", "s prepare 2", "s do 2", "s do 3", "s cancel", "s prepare 3", "s do 3",
          "s do 4", "s do 5", "s finalize 5"}},
        {"empty window", {{1, 1}}, {"s cancel", "s cancel"}},
    };
    const Impact points = impact(1, {2, 3, 4, 5});
    for (const Case& c : cases) {
        RecordingTool::log().clear();
        // The head serves as custom data, which gives the tool the name s seen in the log. Each
        // case gets a new instance, since the remembered window decides what the next call draws.
        auto t = tool(points.front());
        for (const ImpactBounds& window : c.windows)
            EXPECT_TRUE(t->applyImpact(points, owner.get(), owner->layer().get(), window));
        EXPECT_EQ(RecordingTool::log(), c.calls) << c.name;
        // The window is remembered even when it held no point, as in the last case.
        EXPECT_EQ(t->previousBounds().finish, c.windows.back().finish) << c.name;
    }
}

TEST_F(AbstractToolTest, AHeadOnlyImpactDrawsNothingAndIsNotFinalized) {
    const Impact headOnly = impact(1, {});
    auto t = tool(headOnly.front());
    EXPECT_TRUE(t->applyImpact(headOnly, owner.get(), owner->layer().get(), {0, 100}));
    // A first window cancels twice, for the new start and for the finish not yet
    // reached.
    EXPECT_EQ(RecordingTool::log(), (QStringList{"s cancel", "s cancel"}));
}

TEST_F(AbstractToolTest, TheHeadRecordsTheStartAndKindAndANewImpactFollowsEachHandOver) {
    auto t = tool(rt::Record{{"name", "live"}});
    t->begin(*owner, {{}, 3});
    EXPECT_EQ(t->touchName(), 3);
    // A copy, because end hands the records over and the tool then starts a new impact.
    const rt::Record head = t->impactData().front();
    EXPECT_TRUE(head.get("h").toBool());
    EXPECT_EQ(head.get("impact").toText(), "recorder");
    EXPECT_EQ(head.get("url").toText(), "");
    const double id = head.get("id").toNumber();
    EXPECT_TRUE(id >= 0 && id < 1) << head.get("id").toText().toStdString();
    // begin has already put a point behind the head, and the head's time is strictly earlier.
    EXPECT_LT(head.get("t").toNumber(), t->impactData().back().get("t").toNumber());

    t->add({{2, 3}, 3});
    t->end();
    auto entry = t->toolEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(&entry->toolClass(), &RecordingTool::type());
    EXPECT_EQ(entry->velmora(), owner.get());
    EXPECT_EQ(entry->layer(), owner->layer().get());
    // The head, the point from begin and the one from add; end adds none of its own.
    ASSERT_EQ(entry->length(), 3);
    EXPECT_EQ(entry->entryPoints()[0].get("id"), head.get("id"));
    // The hand-over also moves the global position to the time of the new entry.
    EXPECT_EQ(NewTimeMachine::currentPosition(), entry->recentTime());
    EXPECT_EQ(NewTimeMachine::cells().size(), 1u);
    // The tool starts over with a head of its own.
    ASSERT_EQ(t->impactData().size(), 1u);
    EXPECT_NE(t->impactData().front().get("id"), head.get("id"));
}

TEST_F(AbstractToolTest, WithoutALayerOfItsTypeNothingIsHandedOver) {
    owner->serveLayer = false;
    auto t = tool();
    t->begin(*owner, {});
    EXPECT_EQ(t->touchName(), -1);
    t->end();
    EXPECT_FALSE(t->toolEntry());
    EXPECT_FALSE(NewTimeMachine::globalBounds());
    // The head and the point from begin are still held: without a hand-over the impact is not
    // replaced, whereas a successful end leaves a single new head.
    EXPECT_EQ(t->impactData().size(), 2u);
}

TEST_F(AbstractToolTest, ThePlainBaseRecordsNothingAndAcceptsOnlyAbstractImpacts) {
    auto base = AbstractTool::type().create(nullptr, {});
    // The owner does serve a layer here, so it is the base class itself that hands nothing over.
    base->begin(*owner, {});
    base->end();
    EXPECT_FALSE(NewTimeMachine::globalBounds());
    // The base accepts a null layer, but the kind still has to match its own.
    EXPECT_TRUE(base->applyImpact(impact(1, {2}, "abstract"), owner.get(), nullptr, {1, 2}));
    EXPECT_FALSE(base->applyImpact(impact(1, {2}), owner.get(), nullptr, {1, 2}));
}

TEST_F(AbstractToolTest, AReadyListenerIsCalledAtOnceAndOnTheEvent) {
    auto t = tool();
    int calls = 0;
    // The first call comes from listenReady itself, before any event is sent. The callback refers
    // to the local calls, which is declared earlier and so outlives the token.
    rt::Listener token = t->listenReady([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    t->dispatchEvent(velmora::events::ToolEvent(velmora::events::ToolEvent::READY));
    EXPECT_EQ(calls, 2);
    // Dropping the token ends the subscription, so the event below leaves the count at 2.
    token.reset();
    t->dispatchEvent(velmora::events::ToolEvent(velmora::events::ToolEvent::READY));
    EXPECT_EQ(calls, 2);
}

} // namespace
