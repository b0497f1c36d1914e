#include "app/history/Journal.h"

#include "app/tools/ToolRegistry.h"
#include "app/history/Painting.h"
#include "app/history/ToolEntry.h"
#include "app/tools/ToolClass.h"
#include "app/utils/AppTimer.h"
#include "app/utils/DebugLog.h"
#include "runtime/services/Files.h"
#include "runtime/services/JournalFile.h"

namespace velmora::history {

Journal::Journal(Painting& painting) : painting_(painting) {}

Journal::~Journal() = default;

void Journal::open() {
    close();
    file_ = std::make_unique<rt::JournalFile>(ImpactJournal::path());
    earlier_ = ImpactJournal::filingsOf(rt::Files::read(ImpactJournal::path()).value_or(QByteArray()));
    for (const ImpactJournal::Filing& filing : earlier_)
        keep(filing.snapshot);
}

void Journal::restore(tools::IDrawingSurface& surface) {
    if (!file_)
        open();
    const std::vector<TimeMachine::Refiling> strokes = refilingsOf(surface);
    if (file_->read().entries.size() != strokes.size()) {
        // Entries past the valid filings would hide every later one: the journal starts again
        // with the filings that are good.
        file_->remove();
        for (std::size_t i = 0; i < strokes.size(); ++i)
            file_->append(ImpactJournal::encode(earlier_[i]));
    }
    painting_.timeMachine().refile(strokes);
    if (const auto& bounds = painting_.timeMachine().globalBounds())
        utils::AppTimer::continueAfter(bounds->finish);
    if (!strokes.empty())
        utils::DebugLog::write(QStringLiteral("journal: %1 strokes restored").arg(strokes.size()));
    earlier_.clear();
    painting_.timeMachine().setFilingListener([this](const TimeMachine::Filing& filing) { filed(filing); });
}

void Journal::end() {
    if (file_)
        file_->remove();
    else
        rt::Files::remove(ImpactJournal::path());
    earlier_.clear();
    snapshots_.clear();
    painting_.snapshotFiles().keepFiles({});
}

void Journal::close() {
    painting_.timeMachine().setFilingListener(nullptr);
    file_.reset();
    earlier_.clear();
    snapshots_.clear();
    painting_.snapshotFiles().keepFiles({});
}

void Journal::filed(const TimeMachine::Filing& filing) {
    const tools::ToolClass& toolClass = filing.entry.toolClass();
    const auto release = filing.entry.entersRasterAtRelease()
                             ? std::optional<ToolEntry::Step>(filing.entry.releaseStep())
                             : std::nullopt;
    const ImpactJournal::Filing record{toolClass.kind(), toolClass.name(), filing.position,
                        filing.snapshot,  release,          filing.entry.entryPoints()};
    if (!file_->append(ImpactJournal::encode(record)))
        utils::DebugLog::write(QStringLiteral("journal: a stroke could not be written"));
    keep(filing.snapshot);
}

void Journal::keep(const std::optional<TimeMachine::Snapshot>& snapshot) {
    if (!snapshot)
        return;
    snapshots_.insert(ISnapshotStore::snapshotName(snapshot->id));
    painting_.snapshotFiles().keepFiles(snapshots_);
}

// The earlier filings as strokes on the painting's bitmap layer, up to the first whose tool is unknown.
std::vector<TimeMachine::Refiling> Journal::refilingsOf(tools::IDrawingSurface& surface) {
    std::vector<TimeMachine::Refiling> strokes;
    const auto layer = painting_.requestLayer(QStringLiteral("IBitmapLayer"));
    for (const ImpactJournal::Filing& filing : earlier_) {
        tools::ToolClass* toolClass = tools::ToolRegistry::typeOf(filing.toolKind);
        if (!layer || !toolClass || toolClass->name() != filing.toolName) {
            utils::DebugLog::write(
                QStringLiteral("journal: no tool %1, the rest dropped").arg(filing.toolName));
            break;
        }
        auto entry = std::make_shared<ToolEntry>(*toolClass, &surface, layer);
        entry->setEntryPoints(filing.points);
        strokes.push_back({std::move(entry), filing.position, filing.snapshot, filing.release});
    }
    return strokes;
}

} // namespace velmora::history
