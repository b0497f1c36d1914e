/*
 * Lets code without a painting at hand work a time line: each static call looks up the current
 * painting's machine, hands its arguments over and its result back. Nothing is stored here, so a
 * call made after the current painting changes reaches another machine. With no painting alive,
 * even a query makes a standby one.
 */
#pragma once

#include "app/history/TimeMachine.h"

namespace velmora::history {

// The time machine of the current painting, reached class-wide: every call goes to
// Painting::current().timeMachine(), whose header describes the rules.
class NewTimeMachine {
public:
    using Bounds = TimeMachine::Bounds;
    using Snapshot = TimeMachine::Snapshot;
    using EntryPtr = TimeMachine::EntryPtr;
    using Cells = TimeMachine::Cells;
    using Filing = TimeMachine::Filing;
    using Refiling = TimeMachine::Refiling;

    // Compile-time copies, so reading them looks up no painting and makes none.
    static constexpr double cell_size = TimeMachine::cell_size;
    static constexpr double kSnapshotSpan = TimeMachine::kSnapshotSpan;
    static constexpr double kDrawingReach = TimeMachine::kDrawingReach;

    // Each stroke call looks the machine up afresh, so the current painting must not change
    // between begin and end.
    static void beginStroke(const tools::Impact* live) { machine().beginStroke(live); }
    static void holdStroke(const tools::Impact* live) { machine().holdStroke(live); }
    static void endStroke(const tools::Impact* live) { machine().endStroke(live); }
    static void liveSampleDrawn() { machine().liveSampleDrawn(); }
    static void putEntry(EntryPtr entry) { machine().putEntry(std::move(entry)); }
    static void refile(const std::vector<Refiling>& strokes) { machine().refile(strokes); }
    static void undo() { machine().undo(); }
    static void redo() { machine().redo(); }
    static void setProgress(double value) { machine().setProgress(value); }
    static void settle() { machine().settle(); }
    static bool isDrawingAllowed() { return machine().isDrawingAllowed(); }
    static QString paintingVersion() { return machine().paintingVersion(); }
    static void reset() { machine().reset(); }

    static double currentPosition() { return machine().currentPosition(); }
    // The reference comes from the machine current at this call; do not keep it past that
    // painting's life.
    static const std::optional<Bounds>& globalBounds() { return machine().globalBounds(); }
    static std::optional<double> undoRedoPosition() { return machine().undoRedoPosition(); }
    static const Cells& cells() { return machine().cells(); }
    static const std::map<QString, EntryPtr>& activeEntries() { return machine().activeEntries(); }
    static std::vector<Snapshot> snapshots() { return machine().snapshots(); }
    static const std::optional<Snapshot>& currentSnapshot() { return machine().currentSnapshot(); }

    static void setSnapshotStore(std::shared_ptr<ISnapshotStore> store) {
        machine().setSnapshotStore(std::move(store));
    }
    // Set on this one machine only; a painting made current later has its own.
    static void setProgressListener(std::function<void(double)> listener) {
        machine().setProgressListener(std::move(listener));
    }
    static void setFilingListener(std::function<void(const Filing&)> listener) {
        machine().setFilingListener(std::move(listener));
    }

private:
    // Defined out of line because Painting.h includes this header through Journal.h and
    // ImpactJournal.h.
    static TimeMachine& machine();
};

} // namespace velmora::history
