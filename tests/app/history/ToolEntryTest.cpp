/*
 * Checks what a history entry makes of a stroke's records: the values it derives, what a cut at a
 * given time leaves, and which tool calls follow when it is applied to a window of ticks. Entries
 * come straight from entry(), without being filed in the time machine. The tools write their calls
 * to one shared log, so a log comparison covers everything since the log was last cleared.
 */
#include "HistoryFixture.h"

using velmora::history::ToolEntry;
using velmora::testing::HistoryFixture;
using velmora::testing::RecordingTool;

namespace {

class ToolEntryTest : public HistoryFixture {
protected:
    std::shared_ptr<ToolEntry> entry(const velmora::tools::Impact& impact) {
        auto made = std::make_shared<ToolEntry>(classOf(impact), owner.get(), owner->layer());
        made->setEntryPoints(impact);
        return made;
    }
    static std::vector<double> times(const ToolEntry& e) {
        std::vector<double> list;
        for (const rt::Record& record : e.entryPoints())
            list.push_back(record.get("t").toNumber());
        return list;
    }
};

TEST_F(ToolEntryTest, DerivedValuesFollowTheRecords) {
    auto e = entry(stroke("A", 10, {20, 30}));
    EXPECT_EQ(e->id().size(), 8);
    EXPECT_EQ(e->length(), 3);
    EXPECT_EQ(e->firstTime(), 10);
    EXPECT_EQ(e->recentTime(), 30);
    EXPECT_FALSE(e->isEmpty());
    // One record is just the head, which still counts as empty. With no records at all,
    // firstEntry() is null and recentTime() falls back to 0.
    e->setEntryPoints({e->entryPoints().front()});
    EXPECT_TRUE(e->isEmpty());
    e->setEntryPoints({});
    EXPECT_EQ(e->firstEntry(), nullptr);
    EXPECT_EQ(e->recentTime(), 0);
}

TEST_F(ToolEntryTest, CuttingKeepsOnlyTheRecordsNotAfterTheTime) {
    struct Case {
        double cut;
        std::vector<double> kept;
    };
    const std::vector<Case> cases = {
        {60, {10, 20, 30, 30, 30, 40}}, // ends before the cut: unchanged
        {40, {10, 20, 30, 30, 30, 40}}, // a record at the cut is shown there, and stays
        {35.5, {10, 20, 30, 30, 30}},
        {30, {10, 20, 30, 30, 30}}, // samples sharing the cut's time all stay
        {29.5, {10, 20}},
        {25, {10, 20}},
        {10.5, {10}},
        {10, {}}, // began at the cut
        {5, {}},
    };
    for (const Case& c : cases) {
        // Cutting changes the entry in place, so each case needs a fresh one.
        auto e = entry(stroke("A", 10, {20, 30, 30, 30, 40}));
        e->removeEntriesAfterTime(c.cut);
        EXPECT_EQ(times(*e), c.kept) << c.cut;
    }
}

TEST_F(ToolEntryTest, ApplyingMakesAReplayToolFromTheHeadOnlyWhenTheStrokeOverlaps) {
    auto e = entry(stroke("A", 10, {20, 30}));
    e->setEntryPoints([&] {
        auto impact = e->entryPoints();
        impact.front().set("size", 0.8);
        return impact;
    }());
    EXPECT_FALSE(e->applyTool(30, 40)) << "the stroke ends where the window starts";
    EXPECT_FALSE(e->applyTool(0, 10)) << "the window ends where the stroke starts";
    EXPECT_EQ(e->tool(), nullptr);
    ASSERT_TRUE(e->applyTool(0, 25));
    ASSERT_NE(e->tool(), nullptr);
    EXPECT_DOUBLE_EQ(e->tool()->size(), 0.8);
    // Applying also writes the head's size into the options shared by the tool's whole class.
    EXPECT_DOUBLE_EQ(RecordingTool::type().optionsHolder().get("size").toNumber(), 0.8);
    EXPECT_TRUE(e->applyTool(0, 30));
    // Tick 20 lies in both overlapping windows, 0 to 25 and 0 to 30, yet it is done once: the
    // second call carries on with the same replay.
    EXPECT_EQ(RecordingTool::log(),
              (QStringList{"A cancel", "A cancel", "A prepare 20", "A do 20", "A do 30", "A finalize 30"}));
    RecordingTool::log().clear();
    // A window past the stroke's end, 40 to 50, must also dispose of the tool left by the earlier
    // calls.
    EXPECT_FALSE(e->applyTool(40, 50));
    EXPECT_EQ(e->tool(), nullptr);
    EXPECT_EQ(RecordingTool::log(), (QStringList{"A cancel", "A reset", "A destroy"}));
}

TEST_F(ToolEntryTest, ADeferredStrokeIsAlwaysReplayedFromItsFirstTime) {
    auto e = entry(stroke("E", 10, {20, 30, 40}, "deferred"));
    // The point at 20 lies before the window 25 to 35 but is still done, because the replay's
    // start is moved back to the stroke's first time, 10. The point at 40 stays out.
    ASSERT_TRUE(e->applyTool(25, 35));
    auto* tool = dynamic_cast<RecordingTool*>(e->tool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->previousBounds().start, 10);
    EXPECT_EQ(RecordingTool::log().filter(" do "), (QStringList{"E do 20", "E do 30"}));
}

} // namespace
