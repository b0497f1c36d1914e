#include "app/history/Journal.h"

#include "app/history/Painting.h"
#include "app/history/ToolEntry.h"
#include "app/tools/ToolClass.h"
#include "app/utils/AppTimer.h"
#include "app/utils/DebugLog.h"

#include <algorithm>

namespace velmora::history {

Journal::Journal(Painting& painting) : painting_(painting) {}

Journal::~Journal() = default;

void Journal::open() {
    close();
    file_ = std::make_unique<rt::JournalFile>(ImpactJournal::path());
    const rt::JournalFile::Contents contents = file_->read();
    earlier_ = ImpactJournal::keptOf(contents);
    damaged_ = !contents.damage.isEmpty() || earlier_.lost > 0;
    compact_ = reachesLess(contents, earlier_);
    appended_ = 0;
    for (const ImpactJournal::Filing& filing : earlier_.filings) {
        keepNamed(filing);
        expectChecksum(filing.snapshot, filing.snapshotChecksum);
        for (const auto& [snapshot, checksum] : filing.midStroke)
            expectChecksum(snapshot, checksum);
    }
}

Journal::Restored Journal::restore(tools::IDrawingSurface& surface) {
    if (!file_)
        open();
    const std::vector<TimeMachine::Refiling> strokes = refilingsOf(surface);
    if (strokes.size() < earlier_.filings.size()) {
        earlier_.filings.resize(strokes.size());
        earlier_.position.reset();
        damaged_ = true;
    }
    // Damage would hide every later entry from the next append: the journal is written again with
    // what is good, beside the old one, so that a kill meanwhile leaves the old one whole.
    const Restored restored{strokes.size(), damaged_};
    if (damaged_ || compact_)
        noteKeeping(file_->replace(ImpactJournal::entriesOf(earlier_)));
    painting_.timeMachine().refile(strokes);
    resume(strokes.size());
    return restored;
}

// The journal is written afresh with the snapshots as they were taken again; one that could not be
// taken is not named.
void Journal::adopt(ImpactJournal::Kept kept, tools::IDrawingSurface& surface) {
    close();
    file_ = std::make_unique<rt::JournalFile>(ImpactJournal::path());
    earlier_ = std::move(kept);
    const std::vector<TimeMachine::Refiling> strokes = refilingsOf(surface);
    painting_.timeMachine().refileRetakingSnapshots(strokes);
    const std::vector<TimeMachine::Snapshot> taken = painting_.timeMachine().snapshots();
    // Taken again, a snapshot may have become a patch or whole, over another base: it is named as it
    // is now. A patch read from the journal knows only its place, so the id and time identify it.
    const auto retaken = [&taken](const TimeMachine::Snapshot& snapshot) -> std::optional<TimeMachine::Snapshot> {
        const auto found = std::find_if(taken.begin(), taken.end(), [&snapshot](const TimeMachine::Snapshot& now) {
            return now.id == snapshot.id && now.time == snapshot.time;
        });
        return found == taken.end() ? std::nullopt : std::optional(*found);
    };
    for (ImpactJournal::Filing& filing : earlier_.filings) {
        if (filing.snapshot)
            filing.snapshot = retaken(*filing.snapshot);
        filing.snapshotChecksum = checksumOf(filing.snapshot);
        std::vector<ImpactJournal::KeptSnapshot> midStroke;
        for (const ImpactJournal::KeptSnapshot& kept : filing.midStroke)
            if (const auto now = retaken(kept.snapshot))
                midStroke.push_back({*now, checksumOf(now)});
        filing.midStroke = std::move(midStroke);
        keepNamed(filing);
    }
    noteKeeping(file_->replace(ImpactJournal::entriesOf(earlier_)));
    resume(strokes.size());
}

ImpactJournal::Kept Journal::kept() const {
    return ImpactJournal::reachableAt(ImpactJournal::path());
}

// The clock goes on after the strokes filed again, the position goes back where the last undo or
// redo left it, and every filing from now on is journalled.
void Journal::resume(std::size_t strokes) {
    TimeMachine& machine = painting_.timeMachine();
    if (const auto& bounds = machine.globalBounds())
        utils::AppTimer::continueAfter(bounds->finish);
    if (earlier_.position)
        machine.moveTo(*earlier_.position);
    if (strokes > 0)
        utils::DebugLog::write(QStringLiteral("journal: %1 strokes restored").arg(strokes));
    earlier_ = {};
    machine.setFilingListener([this](const TimeMachine::Filing& filing) { filed(filing); });
    machine.setMoveListener([this](double position) { append(ImpactJournal::encodeMove(position)); });
}

void Journal::end() {
    if (file_)
        file_->remove();
    else
        rt::JournalFile(ImpactJournal::path()).remove();
    earlier_ = {};
    snapshots_.clear();
    painting_.snapshotFiles().keepFiles({});
}

void Journal::close() {
    painting_.timeMachine().setFilingListener(nullptr);
    painting_.timeMachine().setMoveListener(nullptr);
    file_.reset();
    earlier_ = {};
    snapshots_.clear();
    painting_.snapshotFiles().keepFiles({});
}

void Journal::filed(const TimeMachine::Filing& filing) {
    const tools::ToolClass& toolClass = filing.entry.toolClass();
    const auto release = filing.entry.entersRasterAtRelease()
                             ? std::optional<ToolEntry::Step>(filing.entry.releaseStep())
                             : std::nullopt;
    std::vector<ImpactJournal::KeptSnapshot> midStroke;
    for (const TimeMachine::Snapshot& snapshot : filing.midStroke)
        midStroke.push_back({snapshot, checksumOf(snapshot)});
    const ImpactJournal::Filing record{toolClass.kind(), toolClass.name(),           filing.position,
                                       filing.snapshot,  release,                    filing.entry.entryPoints(),
                                       checksumOf(filing.snapshot), std::move(midStroke)};
    append(ImpactJournal::encode(record));
    keepNamed(record);
}

std::optional<quint32> Journal::checksumOf(const std::optional<TimeMachine::Snapshot>& snapshot) const {
    return snapshot ? painting_.snapshotFiles().checksumOf(ISnapshotStore::snapshotName(snapshot->id))
                    : std::nullopt;
}

void Journal::expectChecksum(const std::optional<TimeMachine::Snapshot>& snapshot, std::optional<quint32> checksum) {
    if (snapshot && checksum)
        painting_.snapshotFiles().expectChecksum(ISnapshotStore::snapshotName(snapshot->id), *checksum);
}

// An entry that cannot be written waits in the file's queue with every later one.
void Journal::append(const QByteArray& entry) {
    const bool written = file_->append(entry);
    if (!written)
        utils::DebugLog::write(QStringLiteral("journal: %1 entries wait to be written").arg(file_->waiting()));
    noteKeeping(written);
    if (written)
        compactIfGrown();
}

// Strokes cut away and moves before the last one go when the journal is written again.
bool Journal::reachesLess(const rt::JournalFile::Contents& contents, ImpactJournal::Kept& kept) {
    const std::size_t moves = contents.entries.size() + contents.later.size() - kept.filings.size() - kept.lost;
    return ImpactJournal::dropUnreachable(kept) > 0 || moves > (kept.position ? 1u : 0u);
}

// Read back from the file rather than kept in memory: the strokes live in the time machine, and
// this runs once in many entries, on the journal file's thread, so that no lift waits for it.
void Journal::compactIfGrown() {
    if (++appended_ < kCompactAfter)
        return;
    appended_ = 0;
    file_->compact(&Journal::compacted);
}

// Only decodes bytes, so it may run on any thread.
std::optional<std::vector<QByteArray>> Journal::compacted(const rt::JournalFile::Contents& contents) {
    if (!contents.damage.isEmpty())
        return std::nullopt;
    ImpactJournal::Kept kept = ImpactJournal::keptOf(contents);
    if (kept.lost > 0 || !reachesLess(contents, kept))
        return std::nullopt;
    return ImpactJournal::entriesOf(kept);
}

void Journal::settle() {
    if (file_)
        file_->settle();
}

void Journal::noteKeeping(bool keeping) {
    if (keeping == keeping_)
        return;
    keeping_ = keeping;
    if (keepingListener_)
        keepingListener_(keeping);
}

// The snapshots the filing names stay out of the sweep.
void Journal::keepNamed(const ImpactJournal::Filing& filing) {
    if (filing.snapshot)
        snapshots_.insert(ISnapshotStore::snapshotName(filing.snapshot->id));
    for (const ImpactJournal::KeptSnapshot& kept : filing.midStroke)
        snapshots_.insert(ISnapshotStore::snapshotName(kept.snapshot.id));
    if (filing.snapshot || !filing.midStroke.empty())
        painting_.snapshotFiles().keepFiles(snapshots_);
}

// The earlier filings as strokes on the painting's bitmap layer, up to the first whose tool is unknown.
std::vector<TimeMachine::Refiling> Journal::refilingsOf(tools::IDrawingSurface& surface) {
    std::vector<TimeMachine::Refiling> strokes;
    const auto layer = painting_.requestLayer(QStringLiteral("IBitmapLayer"));
    for (const ImpactJournal::Filing& filing : earlier_.filings) {
        tools::ToolClass* toolClass = ImpactJournal::toolOf(filing);
        if (!layer || !toolClass) {
            utils::DebugLog::write(
                QStringLiteral("journal: no tool %1, the rest dropped").arg(filing.toolName));
            break;
        }
        auto entry = std::make_shared<ToolEntry>(*toolClass, &surface, layer);
        entry->setEntryPoints(filing.points);
        std::vector<TimeMachine::Snapshot> midStroke;
        for (const ImpactJournal::KeptSnapshot& kept : filing.midStroke)
            midStroke.push_back(kept.snapshot);
        strokes.push_back({std::move(entry), filing.position, filing.snapshot, filing.release, std::move(midStroke)});
    }
    return strokes;
}

} // namespace velmora::history
