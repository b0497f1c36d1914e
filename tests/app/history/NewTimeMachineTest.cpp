/*
 * These tests file strokes into the time machine, move its position by undo, redo and seeking, and
 * compare the result with expected positions, index listings, snapshots and pixels. A filed stroke
 * is listed in the time cells it touches, puts the position at its end and may leave a snapshot in
 * the store. A move back restores a snapshot and replays the strokes after it, and a stroke filed
 * behind the end first cuts away what lay ahead. The static calls and the machine of the owner's
 * painting act on the same state, so a test may mix them. The tool log and the store log are
 * cleared just before the step under test, since setup writes to both.
 */
#include "HistoryFixture.h"
#include "app/utils/AppTimer.h"

#include <algorithm>
#include <functional>

using velmora::testing::HistoryFixture;
using velmora::testing::RecordingTool;

namespace {

class NewTimeMachineTest : public HistoryFixture {
protected:
    // A (10 to 50), B (60 to 120) and C (130 to 140).
    void fileABC() {
        // The numbers carry the expectations of many tests: B crosses tick 100 and so lies in two
        // cells, and C's end at 140 is the length by which progress values are scaled. The gaps of
        // ten ticks leave room for the undo positions 59.5 and 129.5 between the strokes.
        file(stroke("A", 10, {20, 30, 40, 50}));
        file(stroke("B", 60, {70, 80, 90, 100, 110, 120}));
        file(stroke("C", 130, {135, 140}));
    }
    // Compares the owner's raster with the one canvasAt gives for the same time, so a wrong replay
    // fails even when the position is right.
    void expectCanvasAt(double position, const std::map<QString, double>& cuts = {}) {
        EXPECT_TRUE(owner->raster().equals(canvasAt(position, cuts))) << "at " << position;
    }
    static double position() { return NewTimeMachine::currentPosition(); }
};

TEST_F(NewTimeMachineTest, FilingListsEachStrokeOnceInEveryCellItsTimesTouch) {
    fileABC();
    EXPECT_EQ(dumpIndex(), "0: A B\n1: B C");
    EXPECT_EQ(NewTimeMachine::globalBounds()->start, 0);
    EXPECT_EQ(NewTimeMachine::globalBounds()->finish, 140);
    EXPECT_EQ(position(), 140);
    // The blank start of the time line counts as a snapshot at time 0. It needs no raster in the
    // store, which is why the log stays empty and why the snapshot counts in the other tests begin
    // at 1.
    ASSERT_EQ(NewTimeMachine::snapshots().size(), 1u);
    EXPECT_EQ(NewTimeMachine::snapshots().front().time, 0);
    EXPECT_TRUE(store->log.isEmpty()) << "the base stores nothing";
}

TEST_F(NewTimeMachineTest, UndoAndRedoStepStrokeByStroke) {
    fileABC();
    using Step = std::pair<std::function<void()>, double>;
    // Undo stops half a tick before a stroke's first sample (130 gives 129.5), redo half a tick
    // after its last (50 gives 50.5), so a position never coincides with a sample that could count
    // either way. Both ends are clamped: the fourth undo reaches 0 and stays there, and redoing C
    // gives 140 and not 140.5.
    const std::vector<Step> steps = {
        {NewTimeMachine::undo, 129.5}, {NewTimeMachine::undo, 59.5}, {NewTimeMachine::undo, 9.5},
        {NewTimeMachine::undo, 0},     {NewTimeMachine::undo, 0},    {NewTimeMachine::redo, 50.5},
        {NewTimeMachine::redo, 120.5}, {NewTimeMachine::redo, 140},  {NewTimeMachine::redo, 140},
    };
    for (const auto& [step, expected] : steps) {
        step();
        EXPECT_EQ(position(), expected);
        expectCanvasAt(expected);
    }
}

TEST_F(NewTimeMachineTest, AStrokeDrawnAfterUndoCutsAwayTheFuture) {
    fileABC();
    NewTimeMachine::undo();
    NewTimeMachine::undo();
    ASSERT_EQ(position(), 59.5);
    // The entries are fetched before D is filed, because the cut takes B and C out of the cells
    // and they could not be found there afterwards.
    const auto a = NewTimeMachine::cells().at(0).front();
    const auto b = NewTimeMachine::cells().at(0).back();
    const auto c = NewTimeMachine::cells().at(1).back();
    // Filing at position 59.5 cuts first: A ended at 50 and keeps its five samples, while B and C
    // began later and are emptied. D then takes the place of both in cell 1.
    file(stroke("D", 150, {160, 170}));
    EXPECT_EQ(dumpIndex(), "0: A\n1: D");
    EXPECT_EQ(a->length(), 5);
    EXPECT_EQ(b->length(), 0);
    EXPECT_EQ(c->length(), 0);
    EXPECT_FALSE(NewTimeMachine::activeEntries().contains(b->id()));
    EXPECT_EQ(NewTimeMachine::globalBounds()->finish, 170);
    EXPECT_EQ(position(), 170);
    NewTimeMachine::undo();
    EXPECT_EQ(position(), 149.5);
    // The step goes from D straight to A's start, as the emptied B and C are no longer stops for
    // undo.
    NewTimeMachine::undo();
    EXPECT_EQ(position(), 9.5);
}

TEST_F(NewTimeMachineTest, TwoFingerStrokesAreCutWhereTheyOverlapThePosition) {
    const auto e = file(stroke("E", 10, {11, 30, 50, 70, 90, 99, 110, 120}));
    const auto f = file(stroke("F", 100, {101, 130, 150, 200}));
    EXPECT_EQ(dumpIndex(), "0: E\n1: E F\n2: F");
    // F started last, at 100, so undo goes to 99.5, which lies in the middle of E. E therefore
    // stays on the canvas with its samples up to 99.
    NewTimeMachine::undo();
    EXPECT_EQ(position(), 99.5);
    expectCanvasAt(99.5);
    file(stroke("G", 210, {215, 220}));
    // E is shortened, not removed: of its nine samples, 110 and 120 go and seven stay. It is still
    // listed in cell 1 although it now ends at 99, whereas the emptied F has left both its cells.
    EXPECT_EQ(dumpIndex(), "0: E\n1: E\n2: G");
    EXPECT_EQ(e->recentTime(), 99);
    EXPECT_EQ(e->length(), 7);
    EXPECT_TRUE(f->isEmpty());
}

TEST_F(NewTimeMachineTest, DrawingIsAllowedAtTheEndOrNearTheUndoRedoPosition) {
    EXPECT_TRUE(NewTimeMachine::isDrawingAllowed()) << "before any stroke";
    fileABC();
    // Drawing is allowed within 5 ticks of the end at 140 or of the last undo or redo position,
    // here 129.5. So 136 passes by the end and 134 by the undo (4.5 away), while 134.6 is 5.4 from
    // the one and 5.1 from the other. The steps build on each other, so their order matters.
    const std::vector<std::pair<std::function<void()>, bool>> steps = {
        {[] {}, true},
        {NewTimeMachine::undo, true},
        {[] { NewTimeMachine::setProgress(100.0 / 140); }, false},
        {[] { NewTimeMachine::setProgress(136.0 / 140); }, true},
        {[] { NewTimeMachine::setProgress(134.0 / 140); }, true},  // still within 5 of 129.5
        {[] { NewTimeMachine::setProgress(134.6 / 140); }, false}, // neither near the end nor 129.5
        {NewTimeMachine::redo, true},
    };
    for (const auto& [step, allowed] : steps) {
        step();
        EXPECT_EQ(NewTimeMachine::isDrawingAllowed(), allowed) << "at " << position();
    }
}

TEST_F(NewTimeMachineTest, SeekingLandsExactlyOnTheEndsAndStaysInside) {
    fileABC();
    // Progress is a share of the 140 ticks, so 0.5 is 70, and values outside 0 to 1 are clamped.
    // The comparison has no tolerance: a position just short of 140 would leave out C's last
    // sample.
    for (auto [value, expected] :
         std::vector<std::pair<double, double>>{{0, 0}, {1, 140}, {0.5, 70}, {2, 140}, {-1, 0}}) {
        NewTimeMachine::setProgress(value);
        EXPECT_EQ(position(), expected) << value;
        expectCanvasAt(expected);
    }
}

TEST_F(NewTimeMachineTest, SeekingForwardDrawsOnlyTheNewSamples) {
    file(stroke("A", 10, {20, 30, 40, 50}));
    // Going to 0 takes A off the canvas, so that the three seeks that follow all run forward over
    // undrawn samples.
    NewTimeMachine::setProgress(0);
    EXPECT_TRUE(owner->raster().equals(canvasAt(0)));
    RecordingTool::log().clear();
    // With an end of 50 the seeks reach 25, 45 and 50. Each sample from 20 to 50 may appear once
    // in the log: a repeated one would mean that a forward seek started the stroke over.
    NewTimeMachine::setProgress(0.5);
    NewTimeMachine::setProgress(0.9);
    NewTimeMachine::setProgress(1);
    EXPECT_EQ(RecordingTool::log(), (QStringList{"A cancel", "A cancel", "A prepare 20", "A do 20", "A do 30",
                                                 "A do 40", "A do 50", "A finalize 50"}));
    EXPECT_EQ(NewTimeMachine::activeEntries().size(), 1u);
}

TEST_F(NewTimeMachineTest, GoingBackLetsGoOfEveryReplayTool) {
    fileABC();
    NewTimeMachine::setProgress(0.5);
    RecordingTool::log().clear();
    // This moves from 70, where A and B are both active, back to 35, which lies before B's start.
    // Both tools are let go first, A's too, and A is then replayed up to 35, so only the first six
    // log lines belong to the release.
    NewTimeMachine::setProgress(0.25);
    QStringList released = RecordingTool::log().mid(0, 6);
    // The active set is kept by entry id, so A and B go in either order, each in
    // three calls.
    if (released.front().startsWith('B'))
        std::rotate(released.begin(), released.begin() + 3, released.end());
    EXPECT_EQ(released,
              (QStringList{"A cancel", "A reset", "A destroy", "B cancel", "B reset", "B destroy"}));
    EXPECT_EQ(NewTimeMachine::activeEntries().size(), 1u) << "only A reaches 35";
}

TEST_F(NewTimeMachineTest, ASnapshotIsTakenOnlyMoreThan950TicksAfterTheLatest) {
    // The latest snapshot is the base at 0, so the end of A is also the distance from it: 950 is
    // still too near and 951 is enough.
    for (auto [end, snapshotted] : std::vector<std::pair<double, bool>>{{950, false}, {951, true}}) {
        resetAll();
        // Resetting asks the store to remove its entries, and that line must not show up in the
        // log compared below.
        store->log.clear();
        file(stroke("A", 1, {500, end}));
        const auto snapshots = NewTimeMachine::snapshots();
        ASSERT_EQ(snapshots.size(), snapshotted ? 2u : 1u) << end;
        if (!snapshotted)
            continue;
        EXPECT_EQ(snapshots.back().time, end);
        EXPECT_EQ(snapshots.back().id.size(), 5);
        EXPECT_EQ(store->log, QStringList{"save sc/" + snapshots.back().id});
        EXPECT_TRUE(store->held.at("sc/" + snapshots.back().id)->equals(owner->raster()));
    }
}

// Another finger's stroke holds the snapshot back only once it has put samples into the raster: a
// pencil line stays an overlay until its release, which a replay from the snapshot draws whole.
TEST_F(NewTimeMachineTest, ASnapshotWaitsOnlyForLiveStrokesThatDrewIntoTheRaster) {
    const struct {
        const char* kind;
        std::initializer_list<double> times;
        bool snapshotted;
    } cases[] = {
        {"pencil", {400, 900}, true},
        {"brush", {}, true},
        {"brush", {400, 900}, false},
        {"recorder", {400}, false},
    };
    // A ends 951 ticks after the base, so a snapshot is due in each case and only the live stroke
    // L can hold it back. The brush appears twice to show that its moves decide and not its kind:
    // without any it has put nothing into the raster.
    for (const auto& c : cases) {
        velmora::history::TimeMachine& machine = owner->ownPainting()->timeMachine();
        machine.reset();
        const velmora::tools::Impact live = stroke("L", 300, c.times, c.kind);
        // The machine is given the address of L, so L must outlive the endStroke call, which has
        // to name the same stroke. A is filed between the two calls, while L is still being drawn.
        machine.beginStroke(&live);
        file(stroke("A", 1, {500, 951}));
        machine.endStroke(&live);
        EXPECT_EQ(machine.snapshots().size(), c.snapshotted ? 2u : 1u) << c.kind << " " << c.times.size();
    }
}

// Well within 950 ticks, strokes whose replay would cost more than a frame take a snapshot as they
// are filed: a web stroke costs about 0.07 ms a sample, a recorded one nothing.
TEST_F(NewTimeMachineTest, StrokesCostlyToReplayTakeASnapshotBeforeTheSpanIsOver) {
    // Builds a stroke with one sample a tick after its start, so it ends at start plus samples.
    // The points run along rows 40 wide.
    const auto strokeOf = [](const QString& name, const QString& kind, double start, int samples) {
        velmora::tools::Impact impact = stroke(name, start, {start + 1}, kind);
        for (int i = 2; i <= samples; ++i)
            impact.push_back(rt::Record{{"p", rt::Record{{"x", i % 40}, {"y", i / 40}}}, {"t", start + i}});
        return impact;
    };
    const struct {
        const char* name;
        const char* kind;
        int samples;
        std::vector<double> snapshotTimes;
    } steps[] = {
        {"A", "recorder", 300, {0}},
        {"B", "material", 100, {0}},
        {"C", "material", 200, {0, 602}},
        {"D", "material", 150, {0, 602}},
    };
    // Each stroke starts one tick after the previous one ends: A fills 0 to 300, B 301 to 401, C
    // 402 to 602 and D 603 to 753. At 0.07 ms a sample B costs about 7 ms, and C brings the sum to
    // about 21 ms, hence the snapshot at 602. The cost is counted from there again, so D's 10.5 ms
    // take none, and no stroke comes near the 950 ticks.
    double start = 0;
    for (const auto& step : steps) {
        file(strokeOf(step.name, step.kind, start, step.samples));
        start += step.samples + 1;
        std::vector<double> times;
        for (const auto& snapshot : NewTimeMachine::snapshots())
            times.push_back(snapshot.time);
        EXPECT_EQ(times, step.snapshotTimes) << step.name;
    }
}

// A text replays by laying out and drawing every glyph: a long one at a large size costs more than
// a frame by itself, while a word costs a fraction of a millisecond.
TEST_F(NewTimeMachineTest, ATextCostlyToReplayTakesASnapshotAtItsFiling) {
    const auto textOf = [](const QString& name, double start, double pixels, int characters) {
        velmora::tools::Impact impact = stroke(name, start, {start + 1}, QStringLiteral("text"));
        // The size and the text are set on the last sample, the one at start + 1.
        impact.back().set("size", pixels);
        impact.back().set("text", QStringLiteral("<font size='%1'>%2</font>").arg(pixels).arg(QString(characters, u'H')));
        return impact;
    };
    file(textOf("A", 0, 20, 5));
    file(textOf("B", 3, 20, 5));
    EXPECT_EQ(NewTimeMachine::snapshots().size(), 1u) << "two words replay within the budget";
    // The snapshot carries the time of C's last sample, 6 + 1 = 7. With so short a time line only
    // the replay cost can have asked for it.
    file(textOf("C", 6, 106, 400));
    ASSERT_EQ(NewTimeMachine::snapshots().size(), 2u);
    EXPECT_EQ(NewTimeMachine::snapshots().back().time, 7);
}

TEST_F(NewTimeMachineTest, AFailedSaveLeavesNoRecordAndTheNextStrokeTriesAgain) {
    store->refuseSaves = true;
    // A ends 1000 ticks after the base and is due a snapshot, but the store refuses it. Had a
    // record been kept all the same, a later seek would look for a raster that was never stored,
    // and B, ending 20 ticks on, would take no snapshot.
    file(stroke("A", 1, {500, 1000}));
    EXPECT_EQ(NewTimeMachine::snapshots().size(), 1u);
    store->refuseSaves = false;
    file(stroke("B", 1010, {1020}));
    ASSERT_EQ(NewTimeMachine::snapshots().size(), 2u);
    EXPECT_EQ(NewTimeMachine::snapshots().back().time, 1020);
    NewTimeMachine::setSnapshotStore(nullptr);
    // C ends 1180 ticks after the snapshot at 1020, so one is due and only the missing store
    // prevents it.
    file(stroke("C", 2000, {2100, 2200}));
    EXPECT_EQ(NewTimeMachine::snapshots().size(), 2u) << "without a store nothing is recorded";
}

TEST_F(NewTimeMachineTest, SeekingBackRestoresTheClosestSnapshotAndReplaysFromIt) {
    file(stroke("A", 1, {100, 400, 700, 1000}));
    file(stroke("B", 1010, {1100, 1200, 1300, 1500}));
    const auto snapshot = NewTimeMachine::snapshots().at(1);
    ASSERT_EQ(snapshot.time, 1000);
    store->log.clear();
    RecordingTool::log().clear();
    // The position falls from 1500 to 1200, and the nearest snapshot before it is the one at 1000.
    // A is contained in that raster, so only B's samples up to 1200 are drawn again.
    NewTimeMachine::setProgress(1200.0 / 1500);
    EXPECT_EQ(store->log, QStringList{"get sc/" + snapshot.id});
    EXPECT_EQ(NewTimeMachine::currentSnapshot(), snapshot);
    EXPECT_EQ(RecordingTool::log().filter(" do "), (QStringList{"B do 1100", "B do 1200"}));
    expectCanvasAt(1200);
    // The snapshot at 1000 lies ahead of 500 and cannot be used, so the rebuild starts from the
    // base.
    NewTimeMachine::setProgress(500.0 / 1500);
    EXPECT_EQ(NewTimeMachine::currentSnapshot()->time, 0);
    expectCanvasAt(position());
}

TEST_F(NewTimeMachineTest, AnUnreadableSnapshotFallsBackToAnEarlierOne) {
    file(stroke("A", 1, {100, 400, 700, 1000}));
    file(stroke("B", 1010, {1100, 1200, 1300, 1500}));
    store->lose("sc/" + NewTimeMachine::snapshots().at(1).id);
    NewTimeMachine::setProgress(1200.0 / 1500);
    EXPECT_EQ(NewTimeMachine::currentSnapshot()->time, 0);
    // The snapshot that could not be read is dropped from the list as well, so later seeks do not
    // ask for it again.
    EXPECT_EQ(NewTimeMachine::snapshots().size(), 1u);
    expectCanvasAt(1200);
}

// B changes the canvas in one short row after A's snapshot, so its snapshot is a patch of that row
// over A's. Restoring it reads both files; when either is lost it counts as unreadable and the
// rebuild falls back to an earlier snapshot, never keeping a patch without its base.
TEST_F(NewTimeMachineTest, APatchRestoresOverItsBaseAndFallsBackWhenEitherFileIsLost) {
    const struct {
        const char* lost;
        double restored;
        std::size_t kept;
    } cases[] = {{"", 1960, 3}, {"patch", 1000, 2}, {"base", 0, 1}};
    // Snapshots are due at 1000 and, 960 ticks later, at 1960. C ends 20 ticks after that and
    // takes none, so undoing it makes the machine restore the patch at 1960. Losing the patch
    // leaves A's snapshot usable, while losing A's takes the patch with it and leaves the base
    // alone.
    for (const auto& c : cases) {
        velmora::history::TimeMachine& machine = owner->ownPainting()->timeMachine();
        machine.reset();
        filed.clear();
        owner->raster().fill(0xFFFFFFFF);
        file(stroke("A", 1, {100, 400, 700, 1000}));
        file(stroke("B", 1930, {1940, 1960}));
        file(stroke("C", 1970, {1980}));
        const auto snapshots = machine.snapshots();
        ASSERT_EQ(snapshots.size(), 3u);
        const auto& base = snapshots[1];
        const auto& patch = snapshots[2];
        ASSERT_FALSE(base.isPatch());
        EXPECT_EQ(patch.base, base.id);
        // The area runs from x 20 to x 40, both included, which makes 21 pixels in one row. The
        // stored raster is just as wide, so a patch file holds the changed area and not the whole
        // canvas.
        EXPECT_EQ(patch.area, QRect(20, 30, 21, 1)) << "the two pixels B drew and those between";
        EXPECT_EQ(store->held.at("sc/" + patch.id)->width(), 21);
        if (QString(c.lost) == "patch")
            store->lose("sc/" + patch.id);
        if (QString(c.lost) == "base")
            store->lose("sc/" + base.id);
        machine.undo();
        ASSERT_EQ(position(), 1969.5);
        EXPECT_EQ(machine.currentSnapshot()->time, c.restored) << c.lost;
        EXPECT_EQ(machine.snapshots().size(), c.kept) << c.lost;
        expectCanvasAt(position());
        // Going forward again shows that the replay can continue from whichever snapshot the undo
        // fell back to.
        machine.redo();
        expectCanvasAt(position());
    }
}

TEST_F(NewTimeMachineTest, ASnapshotOfAnotherSizeCountsAsUnreadable) {
    file(stroke("A", 1, {100, 400, 700, 1000}));
    file(stroke("B", 1010, {1100, 1200, 1300, 1500}));
    const QString name = "sc/" + NewTimeMachine::snapshots().at(1).id;
    const auto& held = store->held.at(name);
    // The new raster is built from the old one's size before the assignment takes effect. From
    // then on the reference held means the wider raster, since it refers to the map's own pointer.
    store->held[name] = std::make_shared<rt::Raster>(held->width() + 1, held->height(), false);
    const QSize size(owner->raster().width(), owner->raster().height());
    NewTimeMachine::setProgress(1200.0 / 1500);
    // The canvas must keep its size: a restore that took over the stored raster as it is would
    // make it one pixel wider.
    EXPECT_EQ(QSize(owner->raster().width(), owner->raster().height()), size);
    EXPECT_EQ(NewTimeMachine::currentSnapshot()->time, 0);
    expectCanvasAt(1200);
}

TEST_F(NewTimeMachineTest, SnapshotsAfterTheCutAreDeletedWithTheirRasters) {
    file(stroke("A", 1, {100, 400, 700, 1000}));
    const QString name = "sc/" + NewTimeMachine::snapshots().at(1).id;
    NewTimeMachine::undo();
    ASSERT_EQ(position(), 0.5);
    store->log.clear();
    // The undo alone leaves the snapshot at 1000 in place, as redo could still need it. Filing B
    // at 0.5 makes that future unreachable, and only then do the record and its raster go.
    file(stroke("B", 1010, {1020}));
    EXPECT_TRUE(store->log.contains("remove " + name));
    EXPECT_FALSE(store->held.contains(name));
    // With the older snapshot gone, B ends more than 950 ticks after the base and
    // takes one.
    ASSERT_EQ(NewTimeMachine::snapshots().size(), 2u);
    EXPECT_EQ(NewTimeMachine::snapshots().back().time, 1020);
}

TEST_F(NewTimeMachineTest, ReplayFromTheBaseEqualsTheLiveCanvas) {
    // Deferred strokes reach the raster at their last point only; two of them
    // overlap in time.
    file(stroke("A", 10, {20, 30, 40, 50}));
    // E ends at 1300 and takes a snapshot there, while F, filed next, begins at 400 and ends at
    // 1350. A replay from that snapshot must therefore still draw F, which began before it. B ends
    // 1200 ticks later and takes the third.
    file(stroke("E", 60, {61, 300, 900, 1300}, "deferred"));
    file(stroke("F", 400, {401, 600, 1350}, "deferred"));
    file(stroke("B", 1400, {1500, 2000, 2400, 2500}));
    ASSERT_EQ(NewTimeMachine::snapshots().size(), 3u);
    // The canvas as drawn live is copied, because the seeks below redraw the owner's raster.
    rt::Raster live(kSide, kSide, false);
    live.copyPixels(owner->raster(), live.rect(), {0, 0});
    NewTimeMachine::setProgress(0);
    EXPECT_TRUE(owner->raster().equals(canvasAt(0)));
    // The hundred steps are 25 ticks each, so they stop inside the deferred strokes as well as on
    // their ends at 1300 and 1350, where the pixels must appear.
    for (int frame = 1; frame <= 100; ++frame) {
        NewTimeMachine::setProgress(frame / 100.0);
        EXPECT_TRUE(owner->raster().equals(canvasAt(position()))) << "at " << position();
    }
    EXPECT_TRUE(owner->raster().equals(live));
}

TEST_F(NewTimeMachineTest, ThePaintingVersionChangesWithEveryStrokeAndMove) {
    EXPECT_EQ(NewTimeMachine::paintingVersion(), "0");
    fileABC();
    const QString filed = NewTimeMachine::paintingVersion();
    EXPECT_TRUE(filed.endsWith("140"));
    NewTimeMachine::undo();
    const QString undone = NewTimeMachine::paintingVersion();
    // The version is a prefix of three characters followed by the position. Undo changes the
    // position and leaves the prefix as it was.
    EXPECT_EQ(undone, filed.left(3) + "129.5");
    file(stroke("D", 150, {160}));
    EXPECT_TRUE(NewTimeMachine::paintingVersion().endsWith("160"));
    EXPECT_EQ(NewTimeMachine::paintingVersion().size(), 6);
}

TEST_F(NewTimeMachineTest, ThePlaybackPanelHearsOfFilingUndoAndRedoButNotOfSeeking) {
    std::vector<double> heard;
    NewTimeMachine::setProgressListener([&](double progress) { heard.push_back(progress); });
    fileABC();
    NewTimeMachine::undo();
    NewTimeMachine::setProgress(0.5);
    NewTimeMachine::redo();
    // Three filings each report 1, the end. The seek to 70 is silent, but redo starts from it: 70
    // lies inside B, so redo goes to B's end, 120.5.
    EXPECT_EQ(heard, (std::vector<double>{1, 1, 1, 129.5 / 140, 120.5 / 140}));
}

TEST_F(NewTimeMachineTest, ResetForgetsEverythingAndLetsGoOfTheReplayTools) {
    file(stroke("A", 1, {100, 1000}));
    // The seek to 500 leaves A half replayed with its tool active, which gives reset() something
    // to let go of.
    NewTimeMachine::setProgress(0.5);
    RecordingTool::log().clear();
    store->log.clear();
    NewTimeMachine::reset();
    EXPECT_EQ(RecordingTool::log(), (QStringList{"A cancel", "A reset", "A destroy"}));
    EXPECT_EQ(store->log, QStringList{"remove all"});
    EXPECT_FALSE(NewTimeMachine::globalBounds());
    EXPECT_TRUE(NewTimeMachine::cells().empty());
    EXPECT_TRUE(NewTimeMachine::activeEntries().empty());
    EXPECT_TRUE(NewTimeMachine::snapshots().empty());
    EXPECT_FALSE(NewTimeMachine::currentSnapshot());
    EXPECT_FALSE(NewTimeMachine::undoRedoPosition());
    EXPECT_EQ(NewTimeMachine::paintingVersion(), "0");
    // On an empty machine undo and seeking do nothing: there is no stroke to step to and no length
    // to scale by, and the position stays 0.
    NewTimeMachine::undo();
    NewTimeMachine::setProgress(0);
    EXPECT_EQ(position(), 0);
    EXPECT_TRUE(NewTimeMachine::isDrawingAllowed());
}

} // namespace

// A live stroke whose replay would pass the budget takes a snapshot after a move, half a tick after
// the latest tick, only while the raster holds every sample it drew: not once the canvas was rebuilt
// under it, not for a tool that cannot resume inside its stroke, and not for a pencil line, which
// is an overlay until its release.
TEST_F(NewTimeMachineTest, ALiveStrokeTakesASnapshotOnlyWhileTheRasterHoldsWhatItDrew) {
    const struct {
        const char* kind;
        bool rebuiltUnder;
        bool snapshotted;
    } cases[] = {
        {"material", false, true},
        {"material", true, false},
        {"recorder", false, false},
        {"pencil", false, false},
    };
    for (const auto& c : cases) {
        velmora::history::TimeMachine& machine = owner->ownPainting()->timeMachine();
        machine.reset();
        file(stroke("A", 10, {20, 30}));
        // Moves the clock past L's last sample at 599, so that the latest tick lies after
        // everything L drew.
        velmora::utils::AppTimer::continueAfter(600);
        velmora::tools::Impact live = stroke("L", 40, {}, c.kind);
        // 559 samples of a web stroke cost about 39 ms to replay, well over a frame, while the
        // time line stays short of 950 ticks. Only the cost can ask for a snapshot here.
        for (int t = 41; t < 600; ++t)
            live.push_back(rt::Record{{"p", rt::Record{{"x", t % kSide}, {"y", 3}}}, {"t", double(t)}});
        machine.beginStroke(&live);
        if (c.rebuiltUnder) {
            // Undo and redo rebuild the canvas from filed strokes. L is not filed yet, so its
            // samples are gone from the raster, and a snapshot taken now would claim a time whose
            // drawing it lacks.
            machine.undo();
            machine.redo();
        }
        const double latestTick = velmora::utils::AppTimer::counter() - 1;
        machine.liveSampleDrawn();
        machine.endStroke(&live);
        const auto snapshots = machine.snapshots();
        ASSERT_EQ(snapshots.size(), c.snapshotted ? 2u : 1u) << c.kind << " " << c.rebuiltUnder;
        if (c.snapshotted) {
            // Half a tick past the latest one puts the snapshot after the samples already drawn
            // and before any that the next tick brings, so a replay from it neither repeats nor
            // skips one.
            EXPECT_EQ(snapshots.back().time, latestTick + 0.5) << c.kind;
        }
    }
}
