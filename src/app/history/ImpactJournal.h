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

namespace velmora::tools {
class IDrawingSurface;
}

namespace velmora::history {

// The journal's stored form: one filed stroke as bytes and back, and where the file lives. The flow
// calls (open, restore, end, close) go to Painting::current().journal(), whose header describes them.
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

    static void open();
    static void restore(tools::IDrawingSurface& surface);
    static void end();
    static void close();
    static const QSet<QString>& snapshotNames();

    // The journal file inside the private storage folder.
    static QString path();
    // The bytes of one filing in the journal.
    static QByteArray encode(const Filing& filing);
    // The filing in bytes, or none when they are not one.
    static std::optional<Filing> decode(const QByteArray& bytes);
    // The filings of a journal's bytes: its valid prefix, stopping at the first entry that is not a
    // filing; damage goes to the debug log.
    static std::vector<Filing> filingsOf(const QByteArray& journal);
};

} // namespace velmora::history
