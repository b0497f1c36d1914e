#pragma once

#include "app/history/ISnapshotStore.h"
#include "app/history/ToolEntry.h"

#include <QRect>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace velmora::layers::bitmaplayer {
class IBitmapLayer;
}


namespace velmora::history {

// The painting's history: every finished stroke on one time line of clock ticks, an index of the
// strokes in cells of 100 ticks, raster snapshots at intervals, and the canvas rebuilt for any
// position. One per painting; the painting gives the layer it rebuilds.
//
// Drawing a stroke (beginStroke, then putEntry when it is filed):
//  1. A stroke that starts drawing at a past position cuts the future away first: every stroke
//     part after the position goes, and a stroke that was still to enter the raster at its release
//     enters it now, up to its kept end.
//  2. Filing: the first stroke makes the bounds {0, 0} and the base snapshot at 0 (a white
//     canvas); a past position is cut as above, and every snapshot after it goes.
//  3. The stroke is listed in each cell its times touch.
//  4. The end of the time line and the position move to the latest time filed, which other
//     fingers' strokes may have set after this stroke's last sample.
//  5. When the end lies more than 950 ticks after the latest snapshot, or restoring that snapshot
//     and replaying what was filed since and what the live strokes drew since would cost more than
//     kReplayBudget (ReplayCost), a snapshot is taken: at the end while no stroke being drawn has put
//     samples into the raster (strokes that show as overlays until their release do not); half a
//     tick after the latest tick handed out while every one that has can resume inside itself
//     (ToolTraits::resumesInside) and drew on the canvas as it is, since the clock gives every later
//     sample a later tick; not at all otherwise. The canvas then holds exactly the samples up to it.
//     The filing names the snapshot it took and those taken while drawing since the previous filing.
// While strokes are being drawn (liveSampleDrawn, after each move), outside the past:
//  1. When restoring the latest snapshot and replaying what was filed since and the live strokes'
//     samples since would cost more than kReplayBudget, and every live stroke that drew into the
//     raster can resume inside itself, a snapshot is taken half a tick after the latest tick (the
//     first one makes the time line, as the first filing does). A stroke drawn across a rebuild of
//     the canvas (an undo while it draws) holds snapshots back until it ends.
//  2. Such a snapshot lies after the end of the time line until the strokes drawn across it are
//     filed; only a cut (a filing at a past position) drops it. Half a tick, since a replay window
//     includes its start: a snapshot at a tick would have that tick's samples drawn twice. A stroke
//     that enters the raster at its release is released no earlier than the latest snapshot, which
//     did not hold it; released at its very time, that snapshot is taken again as the stroke is
//     filed.
// Snapshots are whole canvases or patches. The canvas logs the areas it changes; when a snapshot is
// due and it changed, since the whole snapshot it was last saved as or restored from (its base),
// only within less than kPatchShare of its pixels, that area alone is stored, with the base and the
// area's place. A patch's base is always whole and earlier, so that removing snapshots from a time
// on never leaves a patch without its base; a snapshot forgotten takes its patches with it.
// Restoring a patch restores its base, then puts the patch's pixels in place; when either cannot be
// read the patch counts as unreadable. The white canvas at time 0 is never a base. The base last
// restored under a patch stays in memory, so that moving over its patches copies its pixels
// instead of reading its file again: one canvas more at most.
// Moving the position (undo, redo, setProgress) rebuilds at once:
//  1. Going back lets go of every replay tool and forgets the snapshot shown.
//  2. The closest snapshot at or before the position is restored unless it is the one shown; the
//     replay tools let go of what they drew since it no longer matches the canvas.
//  3. Every stroke listed between the snapshot and the position is applied from the snapshot's time
//     to the position, once per pass, sample by sample in the order they were drawn, so that
//     overlapping fingers blend as they did live; the replay tools keep their progress between
//     passes, so moving forward draws only the new samples. Tools not used by a pass are let go.
class Painting;

class TimeMachine {
public:
    struct Bounds {
        double start = 0;
        double finish = 0;
    };
    // A whole canvas, or a patch: the pixels of area over its base, a whole snapshot taken earlier.
    // A patch read back from a journal knows only area's place; its file gives the size.
    struct Snapshot {
        QString id;
        double time = 0;
        QString base = {};
        QRect area = {};
        bool isPatch() const { return !base.isEmpty(); }
        bool operator==(const Snapshot&) const = default;
    };
    using EntryPtr = std::shared_ptr<ToolEntry>;
    using Cells = std::map<int, std::vector<EntryPtr>>;
    // What a journal needs to file a stroke again in a later run: the stroke, the position it was
    // filed at, the snapshot its filing took and those taken while strokes were drawn since the
    // previous filing, in time order.
    struct Filing {
        const ToolEntry& entry;
        double position;
        std::optional<Snapshot> snapshot;
        const std::vector<Snapshot>& midStroke;
    };
    // A stroke of an earlier run to be filed again.
    struct Refiling {
        EntryPtr entry;
        double position = 0;
        std::optional<Snapshot> snapshot;
        // For a stroke that entered the raster at its release: that release's step.
        std::optional<ToolEntry::Step> release;
        // The snapshots taken while strokes were drawn before this filing, since the previous one.
        std::vector<Snapshot> midStroke = {};
    };

    // Rebuilds painting's bitmap layer and keeps snapshots in store.
    TimeMachine(Painting& painting, std::shared_ptr<ISnapshotStore> store);
    TimeMachine(const TimeMachine&) = delete;
    TimeMachine& operator=(const TimeMachine&) = delete;

    static constexpr double cell_size = 100;
    // A stroke ending further than this after the latest snapshot takes a new one.
    static constexpr double kSnapshotSpan = 950;
    // Strokes filed since the latest snapshot whose replay, after restoring that snapshot, is
    // estimated to cost more than this, in milliseconds, take a new one: a frame of 16 ms less room
    // for the estimate's spread, since the worst undo is the one that must fit.
    static constexpr double kReplayBudget = 14;
    // A snapshot is a patch while the canvas changed, since its base, within at most this share of
    // its pixels; a larger patch saves little and restores in almost the time of a whole one.
    static constexpr double kPatchShare = 0.25;
    // How near the end or the undo/redo position drawing is still allowed, in ticks.
    static constexpr double kDrawingReach = 5;

    // A live stroke starts drawing; live is its impact, read until endStroke(live). At a past
    // position the future is cut first (step 1 above).
    void beginStroke(const tools::Impact* live);
    // A live stroke that draws nothing until it is filed, if at all (typed text): it holds the
    // snapshots back as a drawing stroke does but cuts nothing; beginStroke(live) cuts once it is
    // about to draw.
    void holdStroke(const tools::Impact* live);
    // The live stroke no longer draws; it is filed next, if at all.
    void endStroke(const tools::Impact* live);
    // A live stroke has drawn a move's samples into the raster: a snapshot may be taken inside the
    // strokes being drawn (see the flow above). On the interface thread; costs a store's save at most.
    void liveSampleDrawn();
    // Files a finished stroke that is already drawn on the canvas.
    void putEntry(EntryPtr entry);
    // Files strokes of an earlier run again, in order, each at its position as putEntry filed it,
    // with the snapshots they took then instead of new ones; then the canvas shows the time line at
    // progress (0 to 1, as setProgress reads it; the end by default), rebuilt from the latest
    // snapshot that can be read. The filing listener hears none of them.
    void refile(const std::vector<Refiling>& strokes, double progress = 1);
    // Files strokes of another device again as refile does, whose snapshot files stayed behind:
    // the snapshots their filings took are taken afresh, in time order, as the canvas is rebuilt
    // forward to the end, so that every stroke is replayed once.
    void refileRetakingSnapshots(const std::vector<Refiling>& strokes);
    // Moves the position to just before the latest stroke that began before it.
    void undo();
    // Moves the position to just after the earliest stroke that ends after it, or to the end.
    void redo();
    // Moves the position to position as an undo or redo to it would: a journal of an earlier run
    // puts back where its last undo or redo left the painting.
    void moveTo(double position);
    // Moves the position to the fraction value (0 to 1) of the time line.
    void setProgress(double value);
    // Painting may go on from the current position, as it may after an undo or a redo.
    void settle();
    // Whether a new stroke may start at the current position.
    bool isDrawingAllowed() const;
    // Text that changes whenever the picture shown may have changed.
    QString paintingVersion() const;
    // Forgets the whole history and deletes every snapshot.
    void reset();

    // The position the canvas shows.
    double currentPosition() const { return state().currentPosition; }
    // {0, last time of the latest filed stroke}; none before the first stroke is filed or takes a
    // snapshot while it is drawn.
    const std::optional<Bounds>& globalBounds() const { return state().globalBounds; }
    // The position reached by the last undo or redo; none when there was none.
    std::optional<double> undoRedoPosition() const { return state().undoRedoPosition; }
    // The time index: cell i lists, in filing order, the strokes with times in [100 i, 100 (i + 1)).
    const Cells& cells() const { return state().cell_hash; }
    // The strokes whose replay tool holds drawing state, by entry id.
    const std::map<QString, EntryPtr>& activeEntries() const { return state().active_tool_entries; }
    // The snapshot records in time order.
    std::vector<Snapshot> snapshots() const;
    // The snapshot the canvas was last rebuilt from.
    const std::optional<Snapshot>& currentSnapshot() const { return state().current_entry; }

    // Where snapshots are kept, the painting's own store unless set; without a store no snapshot
    // except the base is recorded.
    void setSnapshotStore(std::shared_ptr<ISnapshotStore> store) { state().store = std::move(store); }
    // Called with the position as a fraction of the time line whenever a stroke is filed and on
    // undo and redo; the playback panel shows it.
    void setProgressListener(std::function<void(double)> listener) {
        state().progressListener = std::move(listener);
    }
    // Called at the end of every putEntry, before it returns; none by default.
    void setFilingListener(std::function<void(const Filing&)> listener) {
        state().filingListener = std::move(listener);
    }

    // Called with the position after every undo or redo that moved it; none by default.
    void setMoveListener(std::function<void(double)> listener) { state().moveListener = std::move(listener); }

private:
    // The position at progress (0 to 1) of the time line; the time line must exist.
    double positionAt(double progress) const;

    // What the canvas changed since the whole snapshot it was last saved as or restored from: the
    // raster and revision last looked at, and the area changed up to it.
    struct Changes {
        QString base;
        std::weak_ptr<const rt::Raster> canvas;
        std::uint64_t revision = 0;
        QRect area;
    };
    struct BaseCopy {
        QString id;
        std::shared_ptr<const rt::Raster> pixels;
    };
    struct State {
        std::optional<Bounds> globalBounds;
        std::map<QString, Snapshot> history_entries;
        std::optional<Snapshot> current_entry;
        std::optional<double> undoRedoPosition;
        double currentPosition = 0;
        double most_recent_entry = 0;
        // The estimated replay cost of the strokes filed since most_recent_entry's snapshot.
        double replayCost = 0;
        QString machineHash;
        Cells cell_hash;
        std::map<QString, EntryPtr> active_tool_entries;
        std::uint64_t lastPass = 0;
        std::set<const tools::Impact*> liveStrokes;
        std::uint64_t releases = 0;
        std::shared_ptr<ISnapshotStore> store;
        std::function<void(double)> progressListener;
        std::function<void(const Filing&)> filingListener;
        std::function<void(double)> moveListener;
        // While refiling: the stroke being filed again, whose snapshot stands in for a new one.
        const Refiling* refiling = nullptr;
        // The snapshot the current filing took.
        std::optional<Snapshot> taken;
        // The snapshots taken while drawing since the last filing.
        std::vector<Snapshot> midStroke;
        // Live strokes that had drawn when the canvas was rebuilt under them: the raster no longer
        // holds their earlier samples.
        std::set<const tools::Impact*> rebuiltUnder;
        // None while the canvas is not known to match a whole snapshot outside some area.
        std::optional<Changes> changes;
        // The pixels of the base last restored under a patch.
        std::optional<BaseCopy> baseCopy;
    };
    State& state() { return state_; }
    const State& state() const { return state_; }

    layers::bitmaplayer::IBitmapLayer* bitmapLayer() const;
    static int cellOf(double time);
    bool inPast() const;
    std::optional<double> snapshotTime() const;
    double liveReplayCost() const;
    bool overReplayBudget() const;
    bool wantsSnapshot() const;
    void startTimeLine();
    void cutFuture();
    void releaseAtPosition(std::vector<EntryPtr> waiting);
    void noteRelease(ToolEntry& entry);
    void dropSnapshotsAfterPosition();
    // Sets most_recent_entry to the time of the latest snapshot kept.
    void noteLatestSnapshot();
    void listInCells(const EntryPtr& entry);
    std::optional<Snapshot> takeSnapshot(double time);
    void noteMidStroke(const std::vector<Snapshot>& snapshots);
    // Takes the latest snapshot again when it was taken at the release time of entry, filed now,
    // while the stroke was an overlay; true when the canvas it holds now includes the stroke.
    bool retakeSnapshotWithout(const ToolEntry& entry);
    // The canvas as it is now, stored under id as a patch or whole; none when it could not be stored.
    std::optional<Snapshot> saveSnapshot(const QString& id, double time);
    std::optional<QRect> changedArea();
    void trackChangesFrom(const Snapshot& base, const QRect& area);
    // Keeps a snapshot of an earlier filing unless it is a patch whose base is not kept.
    bool keepSnapshot(const Snapshot& snapshot);
    // Forgets a snapshot and deletes its file, with every patch over it.
    void forgetSnapshot(const QString& id);
    bool restorePatch(const Snapshot& patch);
    bool restoreBase(const Snapshot& base);
    bool restoreWhole(const Snapshot& snapshot);
    double restoreCost() const;
    bool fileAgain(const std::vector<Refiling>& strokes);
    std::optional<Snapshot> closestSnapshot(double time) const;
    void restoreClosestSnapshot();
    bool restore(const Snapshot& snapshot);
    void rebuild();
    void applyPass(double from, std::uint64_t pass);
    std::vector<EntryPtr> entriesOfPass(double from, std::uint64_t pass);
    void releaseActive();
    void setPosition(double position, bool sendUpdate);
    void notifyProgress();
    std::optional<double> latestStartBefore(const std::vector<EntryPtr>& cell) const;
    std::optional<double> earliestEndAfter(const std::vector<EntryPtr>& cell) const;

    Painting& painting_;
    State state_;
};

} // namespace velmora::history
