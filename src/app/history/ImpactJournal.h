#pragma once

#include "app/history/NewTimeMachine.h"
#include "app/tools/Impact.h"
#include "runtime/services/JournalFile.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace velmora::tools {
class IDrawingSurface;
class ToolClass;
} // namespace velmora::tools

namespace velmora::history {

// The journal's stored form: one filed stroke, or one move of the position by undo or redo, as bytes
// and back, and where the file lives. The flow calls (open, restore, end, close) go to
// Painting::current().journal(), whose header describes them. Decoding refuses what a run of ours
// never writes: snapshot ids not of the time machine's form, numbers that are not finite or are
// out of range, patch places off any canvas, so that nothing crafted reaches the tools or the time
// line; reading a journal drops the patches whose base no earlier snapshot of it is.
class ImpactJournal {
public:
    // A snapshot named in the journal, with the CRC-32 of its file when it went to one.
    struct KeptSnapshot {
        NewTimeMachine::Snapshot snapshot;
        std::optional<quint32> checksum;
    };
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
        // The CRC-32 of the snapshot's file, when it went to one.
        std::optional<quint32> snapshotChecksum;
        // The snapshots taken while strokes were drawn since the previous filing, in time order
        // (none in journals written before there were such).
        std::vector<KeptSnapshot> midStroke = {};
    };

    // What a journal brings back: its filings in order, the position the last undo or redo after
    // the last filing moved to, and how many entries were lost (damaged, or neither kind).
    struct Kept {
        std::vector<Filing> filings;
        std::optional<double> position;
        std::size_t lost = 0;
    };

    // What a restore brought back: how many strokes, and whether damage to the journal cost any.
    struct Restored {
        std::size_t strokes = 0;
        bool damaged = false;
    };

    // The latest time a filing may hold: a run hands out one tick a sample, never near this.
    static constexpr double kMaxTime = 1e8;
    // The largest magnitude of a number in a stroke's records (positions, sizes, angles), so that
    // pixels and ints made of it cannot overflow; a colour may reach 0xFFFFFFFF.
    static constexpr double kMaxNumber = 1e6;
    static constexpr double kMaxColor = 4294967295.0;

    static void open();
    static Restored restore(tools::IDrawingSurface& surface);
    static void end();
    static void close();
    static const QSet<QString>& snapshotNames();

    // The journal file inside the private storage folder.
    static QString path();
    // The journal file of a painting kept under root (private storage, or a library document's folder).
    static QString pathIn(const QString& root);
    // The bytes of one filing in the journal.
    static QByteArray encode(const Filing& filing);
    // The filing in bytes, or none when they are not one.
    static std::optional<Filing> decode(const QByteArray& bytes);
    // The bytes of a move of the position to position by undo or redo.
    static QByteArray encodeMove(double position);
    // The position the bytes move to, or none when they are no move.
    static std::optional<double> decodeMove(const QByteArray& bytes);
    // What the entries of a journal hold, the whole ones after damage included; damage and entries
    // that are neither kind are stepped over, with a line in the debug log.
    static Kept keptOf(const rt::JournalFile::Contents& contents);
    // The filings of a journal's bytes, as keptOf finds them.
    static std::vector<Filing> filingsOf(const QByteArray& journal);
    // Drops the filings that a later filing cut away whole (it was filed at or before their first
    // time): nothing on the time line can reach them, and the painting comes back the same without
    // them; the next filing kept names the snapshots taken while they were drawn. How many were
    // dropped.
    static std::size_t dropUnreachable(Kept& kept);
    // What the journal file at path keeps that can still be reached, and the last move.
    static Kept reachableAt(const QString& path);
    // What is kept as journal entries, as a journal holding nothing else would have them.
    static std::vector<QByteArray> entriesOf(const Kept& kept);
    // Whether every number of record and of the records inside it is one a run writes in a stroke.
    static bool inRange(const rt::Record& record);
    // The tool class that replays filing here, or null when this build has none of its kind and name.
    static tools::ToolClass* toolOf(const Filing& filing);
};

} // namespace velmora::history
