#include "app/history/TimeMachine.h"

#include "app/history/Painting.h"
#include "app/history/ReplayCost.h"
#include "app/layers/bitmaplayer/IBitmapLayer.h"
#include "app/tools/ToolClass.h"
#include "app/tools/ToolRegistry.h"
#include "app/utils/AppTimer.h"
#include "app/utils/Utils.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::history {

namespace {

// Five random characters that no snapshot on the time line has: a repeated id would overwrite
// that snapshot's stored raster.
QString freshSnapshotId(const std::map<QString, TimeMachine::Snapshot>& taken) {
    QString id;
    do
        id = utils::Utils::getRandom(5);
    while (taken.contains(id));
    return id;
}

} // namespace

TimeMachine::TimeMachine(Painting& painting, std::shared_ptr<ISnapshotStore> store) : painting_(painting) {
    state_.store = std::move(store);
}

// The painting's bitmap layer, made active if it was not.
layers::bitmaplayer::IBitmapLayer* TimeMachine::bitmapLayer() const {
    return dynamic_cast<layers::bitmaplayer::IBitmapLayer*>(
        painting_.requestLayer(QStringLiteral("IBitmapLayer")).get());
}

int TimeMachine::cellOf(double time) {
    return static_cast<int>(std::floor(time / cell_size));
}

void TimeMachine::beginStroke(const tools::Impact* live) {
    holdStroke(live);
    if (inPast())
        cutFuture();
}

void TimeMachine::holdStroke(const tools::Impact* live) {
    state().liveStrokes.insert(live);
    state().rebuiltUnder.erase(live);
}

void TimeMachine::endStroke(const tools::Impact* live) {
    state().liveStrokes.erase(live);
    state().rebuiltUnder.erase(live);
}

// A snapshot at a past position would stand for a future the stroke being drawn cuts. Only a
// stroke drawing into the raster puts the snapshot past the end.
void TimeMachine::liveSampleDrawn() {
    State& s = state();
    // The canvas keeps the areas of its latest changes only: each move's go into the area known.
    changedArea();
    if (inPast() || s.refiling)
        return;
    const auto time = snapshotTime();
    const double finish = s.globalBounds ? s.globalBounds->finish : 0;
    if (!time || *time <= finish || *time <= s.most_recent_entry || !overReplayBudget())
        return;
    startTimeLine();
    if (const auto taken = takeSnapshot(*time)) {
        s.midStroke.push_back(*taken);
        s.replayCost = 0;
    }
}

bool TimeMachine::inPast() const {
    const State& s = state();
    return s.globalBounds && s.currentPosition != s.globalBounds->finish;
}

void TimeMachine::putEntry(EntryPtr entry) {
    if (!entry || entry->length() == 0)
        return;
    State& s = state();
    // A stroke that enters the raster at its release drew it all since the last move.
    changedArea();
    const double filedAt = s.currentPosition;
    s.taken.reset();
    startTimeLine();
    if (s.refiling)
        noteMidStroke(s.refiling->midStroke);
    const bool past = inPast();
    // Snapshots taken while strokes were drawn may lie after the end; only a cut drops them.
    if (past) {
        cutFuture();
        dropSnapshotsAfterPosition();
    } else {
        noteLatestSnapshot();
    }
    // Another finger may have filed a stroke that ends later than this one's last sample.
    s.globalBounds->finish = std::max(past ? 0 : s.globalBounds->finish, entry->recentTime());
    noteRelease(*entry);
    listInCells(entry);
    // A replay from a snapshot inside the stroke draws only its later samples; one that enters the
    // raster at its release starts over.
    s.replayCost += ReplayCost::ofStroke(entry->entryPoints(), entry->entersRasterAtRelease()
                                                                   ? -std::numeric_limits<double>::infinity()
                                                                   : s.most_recent_entry);
    if (retakeSnapshotWithout(*entry))
        s.replayCost = 0;
    // Filing again: the snapshot this filing took back then, whatever the live strokes were.
    if (s.refiling ? !s.taken : wantsSnapshot()) {
        s.taken = takeSnapshot(s.refiling ? s.globalBounds->finish : *snapshotTime());
        if (s.taken)
            s.replayCost = 0;
    }
    s.currentPosition = s.globalBounds->finish;
    notifyProgress();
    s.machineHash = utils::Utils::getRandom(3);
    if (s.filingListener && !s.refiling)
        s.filingListener({*entry, filedAt, s.taken, s.midStroke});
    s.midStroke.clear();
}

// The first stroke makes the bounds {0, 0} and the base snapshot, a white canvas, as it is filed or
// takes a snapshot while it is drawn.
void TimeMachine::startTimeLine() {
    State& s = state();
    if (!s.globalBounds)
        s.globalBounds = Bounds{};
    if (s.history_entries.empty())
        takeSnapshot(0);
}

// Filing step 5's rule, at a filing.
bool TimeMachine::wantsSnapshot() const {
    const State& s = state();
    const auto time = snapshotTime();
    return time && (*time == s.globalBounds->finish || *time > s.most_recent_entry) &&
           (s.globalBounds->finish - s.most_recent_entry > kSnapshotSpan || overReplayBudget());
}

// Fingers that keep landing while others lift would otherwise hold every snapshot back: strokes
// shown as overlays until their release, and strokes with no sample yet, leave the raster as the
// filed strokes made it, and a replay from the snapshot draws them whole. A stroke that resumes
// inside itself has its samples up to the latest tick in the raster, unless a rebuild replaced the
// canvas under it or its samples are not of this clock (it went back to 1 meanwhile); any other
// holds the snapshots back while it draws.
std::optional<double> TimeMachine::snapshotTime() const {
    const State& s = state();
    const double latestTick = utils::AppTimer::counter() - 1;
    bool drawn = false;
    for (const tools::Impact* live : s.liveStrokes) {
        if (live->size() < 2)
            continue;
        const tools::ToolClass* type = tools::ToolRegistry::typeOf(live->front().get("impact").toText());
        if (type && type->traits().replaysFromFirstTime)
            continue;
        if (!type || !type->traits().resumesInside || s.rebuiltUnder.contains(live) ||
            tools::timeOf(live->back()) > latestTick)
            return std::nullopt;
        drawn = true;
    }
    const double finish = s.globalBounds ? s.globalBounds->finish : 0;
    return drawn ? std::max(finish, latestTick + 0.5) : finish;
}

// What replaying the live strokes' samples after the latest snapshot would cost, once filed.
double TimeMachine::liveReplayCost() const {
    const State& s = state();
    double cost = 0;
    for (const tools::Impact* live : s.liveStrokes) {
        const tools::ToolClass* type =
            live->empty() ? nullptr : tools::ToolRegistry::typeOf(live->front().get("impact").toText());
        const bool whole = type && type->traits().replaysFromFirstTime;
        cost += ReplayCost::ofStroke(*live, whole ? -std::numeric_limits<double>::infinity() : s.most_recent_entry);
    }
    return cost;
}

// An undo to just before the next stroke restores the latest snapshot, then replays what was filed
// since: on a wide canvas the restore alone takes a fifth of a frame.
bool TimeMachine::overReplayBudget() const {
    return restoreCost() + state().replayCost + liveReplayCost() > kReplayBudget;
}

// Restoring the latest snapshot: a patch restores its base first.
double TimeMachine::restoreCost() const {
    const auto* layer = bitmapLayer();
    if (!layer || !layer->bitmap())
        return 0;
    const auto latest = closestSnapshot(state().most_recent_entry);
    return latest && latest->isPatch() ? ReplayCost::ofRestore(*layer->bitmap(), latest->area)
                                       : ReplayCost::ofRestore(*layer->bitmap());
}

// Filing again: the snapshots taken while drawing before this filing were on the time line before it.
void TimeMachine::noteMidStroke(const std::vector<Snapshot>& snapshots) {
    State& s = state();
    for (const Snapshot& snapshot : snapshots)
        if (keepSnapshot(snapshot))
            s.replayCost = 0;
}

bool TimeMachine::keepSnapshot(const Snapshot& snapshot) {
    State& s = state();
    if (snapshot.isPatch()) {
        const auto base = s.history_entries.find(snapshot.base);
        if (base == s.history_entries.end() || base->second.isPatch() || base->second.time >= snapshot.time)
            return false;
    }
    s.history_entries[snapshot.id] = snapshot;
    s.most_recent_entry = std::max(s.most_recent_entry, snapshot.time);
    return true;
}

void TimeMachine::refile(const std::vector<Refiling>& strokes, double progress) {
    if (!fileAgain(strokes))
        return;
    State& s = state();
    if (s.globalBounds)
        s.currentPosition = positionAt(progress);
    rebuild();
}

// Each snapshot's record goes before the canvas is rebuilt up to it, so that a file of the same
// name left by another painting is never read back; the rebuilt canvas stands for it from then on.
void TimeMachine::refileRetakingSnapshots(const std::vector<Refiling>& strokes) {
    if (!fileAgain(strokes))
        return;
    State& s = state();
    const double end = s.currentPosition;
    for (const Snapshot& snapshot : snapshots()) {
        if (snapshot.time == 0)
            continue;
        s.history_entries.erase(snapshot.id);
        s.currentPosition = snapshot.time;
        rebuild();
        const auto retaken = saveSnapshot(snapshot.id, snapshot.time);
        if (!retaken)
            continue;
        s.history_entries[snapshot.id] = *retaken;
        s.current_entry = retaken;
    }
    s.currentPosition = end;
    rebuild();
}

// Files the strokes with the snapshots they took then; true when there were any, and the canvas
// is then to be rebuilt from scratch.
bool TimeMachine::fileAgain(const std::vector<Refiling>& strokes) {
    State& s = state();
    for (const Refiling& stroke : strokes) {
        s.currentPosition = stroke.position;
        s.refiling = &stroke;
        putEntry(stroke.entry);
    }
    s.refiling = nullptr;
    if (strokes.empty())
        return false;
    releaseActive();
    s.current_entry.reset();
    return true;
}

// The release came after every sample drawn by then: the filed ones up to the end and the live
// strokes' so far.
void TimeMachine::noteRelease(ToolEntry& entry) {
    if (!entry.entersRasterAtRelease())
        return;
    State& s = state();
    // Filing again: the release as it was, since the strokes drawn beside it are not live now.
    if (s.refiling && s.refiling->release) {
        const ToolEntry::Step& release = *s.refiling->release;
        entry.noteRelease(release.time, release.release - 1);
        s.releases = std::max(s.releases, release.release);
        return;
    }
    // A snapshot taken while the stroke was an overlay does not hold it, even past the end.
    double latest = std::max(s.globalBounds->finish, s.most_recent_entry);
    for (const tools::Impact* live : s.liveStrokes)
        if (!live->empty())
            latest = std::max(latest, tools::timeOf(live->back()));
    entry.noteRelease(latest, s.releases++);
}

void TimeMachine::cutFuture() {
    State& s = state();
    std::vector<EntryPtr> waiting;
    for (const auto& [id, entry] : s.active_tool_entries)
        if (entry->waitsForRelease())
            waiting.push_back(entry);
    for (auto cell = s.cell_hash.lower_bound(cellOf(s.currentPosition)); cell != s.cell_hash.end();) {
        std::vector<EntryPtr>& entries = cell->second;
        for (std::size_t i = entries.size(); i-- > 0;) {
            const EntryPtr entry = entries[i];
            entry->removeEntriesAfterTime(s.currentPosition);
            if (!entry->isEmpty())
                continue;
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            entry->clearTool();
            s.active_tool_entries.erase(entry->id());
        }
        cell = entries.empty() ? s.cell_hash.erase(cell) : std::next(cell);
    }
    releaseAtPosition(waiting);
}

// Strokes shown as overlays at the position lose their samples after it, so their release is now:
// each enters the raster up to its kept end, drawn afresh as a replay to the position draws it.
void TimeMachine::releaseAtPosition(std::vector<EntryPtr> waiting) {
    State& s = state();
    const double position = s.currentPosition;
    const double from = s.current_entry ? s.current_entry->time : 0;
    for (const EntryPtr& entry : waiting)
        entry->removeEntriesAfterTime(position);
    std::erase_if(waiting, [](const EntryPtr& entry) { return entry->isEmpty(); });
    std::sort(waiting.begin(), waiting.end(),
              [](const EntryPtr& a, const EntryPtr& b) { return a->releaseStep() < b->releaseStep(); });
    for (const EntryPtr& entry : waiting) {
        entry->clearTool();
        entry->applyTool(from, position);
        entry->clearTool();
        s.active_tool_entries.erase(entry->id());
    }
}

void TimeMachine::dropSnapshotsAfterPosition() {
    State& s = state();
    std::vector<QString> later;
    for (const auto& [id, snapshot] : s.history_entries)
        if (snapshot.time > s.currentPosition)
            later.push_back(id);
    for (const QString& id : later) {
        // The strokes kept before the position are not counted again: at worst a snapshot comes
        // later.
        s.replayCost = 0;
        forgetSnapshot(id);
    }
    noteLatestSnapshot();
}

void TimeMachine::noteLatestSnapshot() {
    State& s = state();
    s.most_recent_entry = 0;
    for (const auto& [id, snapshot] : s.history_entries)
        s.most_recent_entry = std::max(s.most_recent_entry, snapshot.time);
}

void TimeMachine::listInCells(const EntryPtr& entry) {
    Cells& cells = state().cell_hash;
    for (int i = cellOf(entry->firstTime()), last = cellOf(entry->lastChange()); i <= last; ++i) {
        std::vector<EntryPtr>& cell = cells[i];
        if (std::find(cell.begin(), cell.end(), entry) == cell.end())
            cell.push_back(entry);
    }
}

// The snapshot taken, none for the base and when it could not be stored.
std::optional<TimeMachine::Snapshot> TimeMachine::takeSnapshot(double time) {
    State& s = state();
    if (time != 0 && s.refiling) {
        // Filing again: the snapshot taken back then, if that filing took one.
        const auto& earlier = s.refiling->snapshot;
        if (!earlier || !keepSnapshot(*earlier))
            return std::nullopt;
        return earlier;
    }
    const QString id = freshSnapshotId(s.history_entries);
    const auto snapshot = time == 0 ? std::optional<Snapshot>(Snapshot{id, 0}) : saveSnapshot(id, time);
    if (!snapshot)
        return std::nullopt;
    s.history_entries[id] = *snapshot;
    s.most_recent_entry = std::max(s.most_recent_entry, time);
    if (time == 0)
        return std::nullopt;
    return snapshot;
}

// A replay from a snapshot draws the strokes released after its time, and counts those released
// at its time as held by it. A snapshot another finger's filing took while this stroke was an
// overlay, at the tick this stroke is then released at, does not hold it: taken again, it holds
// everything at its time, and this filing names it so that the journal keeps the new checksum.
bool TimeMachine::retakeSnapshotWithout(const ToolEntry& entry) {
    State& s = state();
    if (!entry.entersRasterAtRelease() || s.most_recent_entry == 0 || s.most_recent_entry != entry.rasterTime() ||
        entry.firstTime() >= s.most_recent_entry)
        return false;
    const auto latest = closestSnapshot(s.most_recent_entry);
    if (!latest)
        return false;
    if (s.refiling) {
        const auto& earlier = s.refiling->snapshot;
        if (!earlier || earlier->id != latest->id || !keepSnapshot(*earlier))
            return false;
        s.taken = earlier;
        return true;
    }
    if (const auto retaken = saveSnapshot(latest->id, latest->time)) {
        s.history_entries[latest->id] = *retaken;
        s.taken = retaken;
        return true;
    }
    // Kept as it is, it would stand for a canvas without the stroke.
    forgetSnapshot(latest->id);
    noteLatestSnapshot();
    return false;
}

// A patch when the canvas changed, since the whole snapshot it matched, within a small area; the
// base must be earlier, so that one saved again under the base's own id is whole.
std::optional<TimeMachine::Snapshot> TimeMachine::saveSnapshot(const QString& id, double time) {
    State& s = state();
    auto* layer = bitmapLayer();
    if (!layer || !layer->bitmap() || !s.store)
        return std::nullopt;
    const rt::Raster& canvas = *layer->bitmap();
    const QString name = ISnapshotStore::snapshotName(id);
    const auto area = changedArea();
    const auto base = s.changes ? s.history_entries.find(s.changes->base) : s.history_entries.end();
    if (area && !area->isEmpty() && base != s.history_entries.end() && base->second.time < time &&
        double(area->width()) * area->height() < kPatchShare * canvas.width() * canvas.height()) {
        rt::Raster patch(area->width(), area->height(), canvas.transparent());
        patch.copyPixels(canvas, {double(area->x()), double(area->y()), double(area->width()), double(area->height())},
                         {0, 0});
        if (!s.store->saveEntry(patch, name))
            return std::nullopt;
        return Snapshot{id, time, base->first, *area};
    }
    if (s.baseCopy && s.baseCopy->id == id)
        s.baseCopy.reset();
    if (!s.store->saveEntry(canvas, name))
        return std::nullopt;
    const Snapshot whole{id, time};
    trackChangesFrom(whole, {});
    return whole;
}

// The area the canvas changed in since the whole snapshot it matched; none when that is not known
// (another raster, or a change log that no longer reaches back).
std::optional<QRect> TimeMachine::changedArea() {
    State& s = state();
    const auto* layer = bitmapLayer();
    const auto canvas = s.changes ? s.changes->canvas.lock() : nullptr;
    const auto since =
        canvas && layer && canvas == layer->bitmap() ? canvas->changedBoundsSince(s.changes->revision) : std::nullopt;
    if (!since) {
        s.changes.reset();
        return std::nullopt;
    }
    s.changes->area |= *since;
    s.changes->revision = canvas->revision();
    return s.changes->area;
}

// The canvas matches base outside area from now on.
void TimeMachine::trackChangesFrom(const Snapshot& base, const QRect& area) {
    State& s = state();
    const auto* layer = bitmapLayer();
    if (!layer || !layer->bitmap()) {
        s.changes.reset();
        return;
    }
    s.changes = Changes{base.id, layer->bitmap(), layer->bitmap()->revision(), area};
}

void TimeMachine::forgetSnapshot(const QString& id) {
    State& s = state();
    if (s.store)
        s.store->removeEntry(ISnapshotStore::snapshotName(id));
    s.history_entries.erase(id);
    if (s.changes && s.changes->base == id)
        s.changes.reset();
    if (s.baseCopy && s.baseCopy->id == id)
        s.baseCopy.reset();
    std::vector<QString> patches;
    for (const auto& [other, snapshot] : s.history_entries)
        if (snapshot.base == id)
            patches.push_back(other);
    for (const QString& patch : patches)
        forgetSnapshot(patch);
}

std::vector<TimeMachine::Snapshot> TimeMachine::snapshots() const {
    std::vector<Snapshot> list;
    for (const auto& [id, snapshot] : state().history_entries)
        list.push_back(snapshot);
    std::sort(list.begin(), list.end(), [](const Snapshot& a, const Snapshot& b) { return a.time < b.time; });
    return list;
}

std::optional<TimeMachine::Snapshot> TimeMachine::closestSnapshot(double time) const {
    std::optional<Snapshot> closest;
    for (const auto& [id, snapshot] : state().history_entries)
        if (snapshot.time <= time && (!closest || snapshot.time > closest->time))
            closest = snapshot;
    return closest;
}

void TimeMachine::restoreClosestSnapshot() {
    State& s = state();
    // A snapshot that cannot be read back is forgotten and the next earlier one
    // tried; the base always restores.
    for (auto closest = closestSnapshot(s.currentPosition); closest && closest != s.current_entry;
         closest = closestSnapshot(s.currentPosition)) {
        if (restore(*closest)) {
            releaseActive();
            s.current_entry = closest;
            return;
        }
        forgetSnapshot(closest->id);
    }
}

bool TimeMachine::restore(const Snapshot& snapshot) {
    auto* layer = bitmapLayer();
    if (!layer)
        return false;
    if (snapshot.time == 0) {
        layer->clear();
        state().changes.reset();
        return true;
    }
    return snapshot.isPatch() ? restorePatch(snapshot) : restoreWhole(snapshot);
}

bool TimeMachine::restoreWhole(const Snapshot& snapshot) {
    State& s = state();
    auto* layer = bitmapLayer();
    auto raster = s.store ? s.store->getEntry(ISnapshotStore::snapshotName(snapshot.id)) : nullptr;
    // A file replaced by a picture of another size would resize the canvas under the strokes.
    const auto* shown = layer->bitmap().get();
    if (!raster || (shown && (raster->width() != shown->width() || raster->height() != shown->height())))
        return false;
    layer->setBitmap(std::move(raster));
    trackChangesFrom(snapshot, {});
    return true;
}

// Undo, redo and seeks restore the patches over one base again and again: its pixels stay in
// memory from its first restore, so that later ones copy them instead of reading its file.
bool TimeMachine::restoreBase(const Snapshot& base) {
    State& s = state();
    auto* layer = bitmapLayer();
    if (s.baseCopy && s.baseCopy->id == base.id) {
        layer->setBitmap(s.baseCopy->pixels->clone());
        trackChangesFrom(base, {});
        return true;
    }
    if (!restoreWhole(base))
        return false;
    s.baseCopy = BaseCopy{base.id, layer->bitmap()->clone()};
    return true;
}

// The patch's file is read first, so that a patch that cannot be had leaves the canvas as it was;
// its size is the file's, and must be the one recorded when one is.
bool TimeMachine::restorePatch(const Snapshot& patch) {
    State& s = state();
    auto* layer = bitmapLayer();
    const auto base = s.history_entries.find(patch.base);
    const auto pixels = s.store ? s.store->getEntry(ISnapshotStore::snapshotName(patch.id)) : nullptr;
    if (!pixels || !layer->bitmap() || base == s.history_entries.end() || base->second.isPatch() ||
        base->second.time == 0)
        return false;
    const QRect area(patch.area.topLeft(), QSize(pixels->width(), pixels->height()));
    const QRect canvas(0, 0, layer->bitmap()->width(), layer->bitmap()->height());
    if ((!patch.area.isEmpty() && area != patch.area) || !canvas.contains(area) || !restoreBase(base->second))
        return false;
    layer->bitmap()->copyPixels(*pixels, pixels->rect(), {double(area.x()), double(area.y())});
    trackChangesFrom(base->second, area);
    return true;
}

void TimeMachine::rebuild() {
    State& s = state();
    if (!s.globalBounds)
        return;
    for (const tools::Impact* live : s.liveStrokes)
        if (live->size() >= 2)
            s.rebuiltUnder.insert(live);
    restoreClosestSnapshot();
    applyPass(s.current_entry ? s.current_entry->time : 0, ++s.lastPass);
    changedArea();
}

// Samples of overlapping strokes are drawn in the order of their times, as the fingers drew them;
// each stroke's last window then ends at the position, so the next pass continues from there.
void TimeMachine::applyPass(double from, std::uint64_t pass) {
    const double to = state().currentPosition;
    const std::vector<EntryPtr> entries = entriesOfPass(from, pass);
    struct Due {
        ToolEntry::Step step;
        ToolEntry* entry;
    };
    std::vector<Due> due;
    for (const EntryPtr& entry : entries)
        for (const ToolEntry::Step& step : entry->pendingSteps(from, to))
            due.push_back({step, entry.get()});
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.step < b.step; });
    for (const Due& d : due)
        d.entry->applyTool(from, d.step.time);
    for (const EntryPtr& entry : entries)
        entry->applyTool(from, to);
}

// The strokes listed between from and the position that overlap that span, each once; they become
// the active set with the pass's token, and every other replay tool is let go.
std::vector<TimeMachine::EntryPtr> TimeMachine::entriesOfPass(double from, std::uint64_t pass) {
    State& s = state();
    const double to = s.currentPosition;
    const int first = std::min(cellOf(from), cellOf(to));
    const int last = std::max(cellOf(from), cellOf(to));
    std::vector<EntryPtr> entries;
    for (auto cell = s.cell_hash.lower_bound(first); cell != s.cell_hash.end() && cell->first <= last;
         ++cell) {
        for (const EntryPtr& entry : cell->second) {
            if (entry->updateStamp() == pass)
                continue;
            if (entry->overlaps(from, to)) {
                s.active_tool_entries[entry->id()] = entry;
                entry->setUpdateStamp(pass);
                entries.push_back(entry);
            } else {
                entry->clearTool();
                s.active_tool_entries.erase(entry->id());
            }
        }
    }
    std::erase_if(s.active_tool_entries, [pass](const auto& item) {
        if (item.second->updateStamp() == pass)
            return false;
        item.second->clearTool();
        return true;
    });
    return entries;
}

void TimeMachine::releaseActive() {
    State& s = state();
    for (const auto& [id, entry] : s.active_tool_entries)
        entry->clearTool();
    s.active_tool_entries.clear();
}

void TimeMachine::setPosition(double position, bool sendUpdate) {
    State& s = state();
    position = std::clamp(position, 0.0, s.globalBounds->finish);
    if (position == s.currentPosition)
        return;
    if (position < s.currentPosition) {
        releaseActive();
        s.current_entry.reset();
    }
    s.currentPosition = position;
    if (sendUpdate) {
        s.undoRedoPosition = position;
        notifyProgress();
    }
    rebuild();
    if (sendUpdate && s.moveListener)
        s.moveListener(position);
}

void TimeMachine::moveTo(double position) {
    if (state().globalBounds)
        setPosition(position, true);
}

void TimeMachine::notifyProgress() {
    const State& s = state();
    if (!s.progressListener)
        return;
    const double span = s.globalBounds->finish - s.globalBounds->start;
    s.progressListener(span > 0 ? s.currentPosition / span : 1);
}

std::optional<double> TimeMachine::latestStartBefore(const std::vector<EntryPtr>& cell) const {
    std::optional<double> latest;
    for (const EntryPtr& entry : cell) {
        const double t = entry->firstTime();
        if (t > 0 && t < state().currentPosition && (!latest || t > *latest))
            latest = t;
    }
    return latest;
}

std::optional<double> TimeMachine::earliestEndAfter(const std::vector<EntryPtr>& cell) const {
    const State& s = state();
    std::optional<double> earliest;
    for (const EntryPtr& entry : cell) {
        const double t = entry->recentTime();
        if (t < s.globalBounds->finish && t > s.currentPosition && (!earliest || t < *earliest))
            earliest = t;
    }
    return earliest;
}

void TimeMachine::undo() {
    const State& s = state();
    if (!s.globalBounds || s.currentPosition == 0)
        return;
    // Cells that do not exist hold nothing, so the walk jumps from one listed
    // cell to the next.
    const Cells& cells = s.cell_hash;
    for (auto cell = cells.upper_bound(cellOf(s.currentPosition)); cell != cells.begin();) {
        --cell;
        if (const auto start = latestStartBefore(cell->second)) {
            setPosition(*start - 0.5, true);
            return;
        }
    }
    setPosition(0, true);
}

void TimeMachine::redo() {
    const State& s = state();
    if (!s.globalBounds || s.currentPosition == s.globalBounds->finish)
        return;
    const Cells& cells = s.cell_hash;
    const int lastCell = cellOf(s.globalBounds->finish);
    for (auto cell = cells.lower_bound(cellOf(s.currentPosition));
         cell != cells.end() && cell->first <= lastCell; ++cell) {
        if (const auto end = earliestEndAfter(cell->second)) {
            setPosition(*end + 0.5, true);
            return;
        }
    }
    setPosition(s.globalBounds->finish, true);
}

void TimeMachine::setProgress(double value) {
    const State& s = state();
    if (!s.globalBounds)
        return;
    setPosition(positionAt(value), false);
}

double TimeMachine::positionAt(double progress) const {
    const Bounds& b = *state().globalBounds;
    return progress == 0   ? b.start
           : progress == 1 ? b.finish
                           : b.start + progress * (b.finish - b.start);
}

void TimeMachine::settle() {
    state().undoRedoPosition = state().currentPosition;
}

bool TimeMachine::isDrawingAllowed() const {
    const State& s = state();
    if (!s.globalBounds || s.currentPosition >= s.globalBounds->finish - kDrawingReach)
        return true;
    return s.undoRedoPosition && std::abs(s.currentPosition - *s.undoRedoPosition) <= kDrawingReach;
}

QString TimeMachine::paintingVersion() const {
    const State& s = state();
    return s.machineHash + QString::number(s.currentPosition, 'g', QLocale::FloatingPointShortest);
}

void TimeMachine::reset() {
    State& s = state();
    if (s.store)
        s.store->removeAllEntries();
    s.cell_hash.clear();
    releaseActive();
    s.history_entries.clear();
    s.current_entry.reset();
    s.globalBounds.reset();
    s.undoRedoPosition.reset();
    s.most_recent_entry = 0;
    s.replayCost = 0;
    s.currentPosition = 0;
    s.machineHash.clear();
    s.releases = 0;
    s.midStroke.clear();
    s.rebuiltUnder.clear();
    s.changes.reset();
    s.baseCopy.reset();
}

} // namespace velmora::history
