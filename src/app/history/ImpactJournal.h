#pragma once

#include "app/history/NewTimeMachine.h"
#include "app/tools/Impact.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace rt {
class JournalFile;
}

namespace velmora {
class IVelmora;
}

namespace velmora::history {

// The journal of filed impacts, so that a painting survives the application being killed. Every
// stroke the time machine files is appended to a journal in private storage before the filing
// returns, with the position it was filed at and the snapshot it took; the snapshot files named
// there survive the start-up sweep. Flow over a run:
//  1. open(), before the time machine's start-up reset: reads what an earlier run left and keeps
//     the snapshot files it names out of the sweep.
//  2. restore(velmora), once the bitmap layer exists: files the journal's strokes again (the
//     painting comes back as it was after the last one, with its whole history) and journals every
//     later filing.
//  3. end(), on "New" and a clear: the journal's file goes and its snapshots join the sweep.
// A damaged journal gives back its valid prefix and the rest is dropped, with a line in the debug log.
class ImpactJournal {
public:
    // One filed stroke as the journal keeps it.
    struct Filing {
        // The tool kind ("pencil") and class name ("PencilTool") of the stroke.
        QString toolKind;
        QString toolName;
        // The position the stroke was filed at, before filing moved it.
        double position = 0;
        // The snapshot the filing took, if any.
        std::optional<NewTimeMachine::Snapshot> snapshot;
        // For a stroke that enters the raster at its release: when that release came.
        std::optional<ToolEntry::Step> release;
        // The head record, then the point records.
        tools::Impact points;
    };

    // Reads the journal an earlier run left and keeps the snapshot files it names out of the
    // snapshot store's sweep. Called at start-up before the time machine's reset.
    static void open();
    // Files the journal's strokes again on velmora's bitmap layer, moves the clock past them, and
    // journals every filing from now on. velmora outlives the journal's use of it.
    static void restore(IVelmora& velmora);
    // Ends the journal: its file goes and its snapshots are swept with the others from now on.
    static void end();
    // Stops journaling and forgets what was read, leaving the file as it is (tests start here).
    static void close();
    // The snapshot names ("sc/" + id) of the journal's filings.
    static const QSet<QString>& snapshotNames() { return state().snapshots; }

    // The journal file inside the private storage folder.
    static QString path();
    // The bytes of one filing in the journal.
    static QByteArray encode(const Filing& filing);
    // The filing in bytes, or none when they are not one.
    static std::optional<Filing> decode(const QByteArray& bytes);
    // The filings of a journal's bytes: its valid prefix, stopping at the first entry that is not a
    // filing; damage goes to the debug log.
    static std::vector<Filing> filingsOf(const QByteArray& journal);

private:
    struct State {
        std::unique_ptr<rt::JournalFile> file;
        std::vector<Filing> earlier;
        QSet<QString> snapshots;
    };
    static State& state();
    static void filed(const NewTimeMachine::Filing& filing);
    static void keep(const std::optional<NewTimeMachine::Snapshot>& snapshot);
    static std::vector<NewTimeMachine::Refiling> refilingsOf(IVelmora& velmora);
};

} // namespace velmora::history
