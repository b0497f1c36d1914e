#pragma once

#include "app/history/ImpactJournal.h"
#include "app/history/TimeMachine.h"
#include "runtime/services/JournalFile.h"

#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmora::tools {
class IDrawingSurface;
}

namespace velmora::history {

class Painting;

// A painting's journal of filed impacts, so that the painting survives the application being
// killed. Every stroke its time machine files is appended before the filing returns, with the
// position it was filed at, the snapshot it took and those taken while strokes were drawn since the
// previous filing, and so is every move of undo and redo; the snapshot files named there survive the
// start-up sweep (those of strokes still being drawn at a kill do not). Flow over a run:
//  1. open(), before the time machine's start-up reset: reads what an earlier run left and keeps
//     the snapshot files it names out of the sweep.
//  2. restore(surface), once the bitmap layer exists: files the journal's strokes again (the
//     painting comes back as the last undo or redo after the last one left it, with its whole
//     history) and journals every later filing and move. Or adopt(kept, surface), on a fresh
//     painting: files a document's strokes and journals them, then every later filing and move.
//  3. end(), when the painting is erased: the journal's file goes and its snapshots join the sweep.
//     On "New" and when the library opens another painting, close() lets go of the file instead,
//     and the journal's folder moves into the library (PaintingLibrary).
// A damaged journal gives back every entry that is whole, and is written again with them; damage goes
// to the debug log. So that a journal does not grow without bound, every kCompactAfter entries it is
// written again without what nothing reaches any more (strokes cut away, moves before the last), on
// the journal file's own thread; every stroke undo can reach stays.
class Journal {
public:
    using Restored = ImpactJournal::Restored;

    static constexpr std::size_t kCompactAfter = 256;

    explicit Journal(Painting& painting);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Reads the journal an earlier run left and keeps the snapshot files it names out of the
    // snapshot store's sweep.
    void open();
    // Files the journal's strokes again on the painting's bitmap layer, replayed on surface, moves
    // the clock past them, and journals every filing from now on. surface outlives the strokes.
    Restored restore(tools::IDrawingSurface& surface);
    // Files the strokes of a document (whose snapshots stayed behind) on the painting, which holds
    // none yet, taking their snapshots again, and journals them and every filing from now on; every
    // filing's tool must be known (ImpactJournal::toolOf). surface outlives the strokes.
    void adopt(ImpactJournal::Kept kept, tools::IDrawingSurface& surface);
    // What the journal keeps now: every stroke that can still be reached, and the last move.
    ImpactJournal::Kept kept() const;
    // Called with false when what is painted can no longer be kept (storage full or read-only; the
    // strokes wait in memory), and with true once all of it is kept again; each change once.
    void setKeepingListener(std::function<void(bool)> listener) { keepingListener_ = std::move(listener); }
    // Ends the journal: its file goes and its snapshots are swept with the others from now on.
    void end();
    // Stops journaling and forgets what was read, leaving the file as it is.
    void close();
    // Waits until the journal's rewrite in flight is in place and its appends are synced.
    void settle();
    // The snapshot names ("sc/" + id) of the journal's filings.
    const QSet<QString>& snapshotNames() const { return snapshots_; }

private:
    void resume(std::size_t strokes);
    void filed(const TimeMachine::Filing& filing);
    void append(const QByteArray& entry);
    void compactIfGrown();
    // What a rewrite keeps of the journal's contents, or none when it would drop nothing.
    static std::optional<std::vector<QByteArray>> compacted(const rt::JournalFile::Contents& contents);
    // Whether contents, read into kept, hold what nothing reaches; drops those filings from kept.
    static bool reachesLess(const rt::JournalFile::Contents& contents, ImpactJournal::Kept& kept);
    void noteKeeping(bool keeping);
    void keepNamed(const ImpactJournal::Filing& filing);
    std::optional<quint32> checksumOf(const std::optional<TimeMachine::Snapshot>& snapshot) const;
    void expectChecksum(const std::optional<TimeMachine::Snapshot>& snapshot, std::optional<quint32> checksum);
    std::vector<TimeMachine::Refiling> refilingsOf(tools::IDrawingSurface& surface);

    Painting& painting_;
    std::unique_ptr<rt::JournalFile> file_;
    ImpactJournal::Kept earlier_;
    // Whether the file holds more than earlier_ keeps, so that it is written again at the restore.
    bool damaged_ = false;
    // Whether the file holds what nothing reaches, so that it is written again smaller.
    bool compact_ = false;
    bool keeping_ = true;
    // Entries appended since the file was last written whole.
    std::size_t appended_ = 0;
    std::function<void(bool)> keepingListener_;
    QSet<QString> snapshots_;
};

} // namespace velmora::history
