#include "app/history/ImpactJournal.h"

#include "app/history/Painting.h"
#include "app/tools/ToolClass.h"
#include "app/tools/ToolRegistry.h"
#include "app/utils/DebugLog.h"
#include "runtime/codecs/ValueCodec.h"
#include "runtime/core/Record.h"
#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"
#include "runtime/services/JournalFile.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace velmora::history {

namespace {

const QString kKind = QStringLiteral("kind");
const QString kName = QStringLiteral("name");
const QString kPosition = QStringLiteral("at");
const QString kSnapshot = QStringLiteral("snapshot");
const QString kId = QStringLiteral("id");
const QString kTime = QStringLiteral("time");
const QString kPoints = QStringLiteral("points");
const QString kRelease = QStringLiteral("release");
const QString kStep = QStringLiteral("step");
const QString kMove = QStringLiteral("move");
const QString kChecksum = QStringLiteral("sum");
const QString kMidStroke = QStringLiteral("mid");
const QString kBase = QStringLiteral("base");
const QString kX = QStringLiteral("x");
const QString kY = QStringLiteral("y");
// Beyond any canvas: a patch's place is checked against the canvas as it is restored.
constexpr double kMaxPlace = 1 << 16;

bool isTime(const rt::Value& value) {
    return value.isNumber() && value.toNumber() >= 0 && value.toNumber() <= ImpactJournal::kMaxTime;
}

// A number of a stroke's records as a run writes it: a time, a colour (0xAARRGGBB) or anything
// else within kMaxNumber, which the tools turn into whole pixels and ints. NaN and infinities fail
// every comparison.
bool numberInRange(const QString& name, const rt::Value& value) {
    if (!value.isNumber())
        return true;
    if (name == QLatin1String("t"))
        return isTime(value);
    const double number = value.toNumber();
    if (name == QLatin1String("color"))
        return number >= 0 && number <= ImpactJournal::kMaxColor;
    return std::abs(number) <= ImpactJournal::kMaxNumber;
}

// The numbers of a record and of the records inside it (a point's position).
bool numbersInRange(const rt::Record& record) {
    for (const auto& [name, value] : record.fields()) {
        if (!numberInRange(name, value))
            return false;
        if (const auto inner = value.record(); inner && !numbersInRange(*inner))
            return false;
    }
    return true;
}

// The form of the time machine's snapshot ids: five letters or digits, so an id never names a path.
bool isSnapshotId(const QString& id) {
    return id.size() == 5 &&
           std::all_of(id.begin(), id.end(), [](QChar c) { return c.isDigit() || (c.isLetter() && c.unicode() < 128); });
}

rt::Value snapshotValue(const std::optional<NewTimeMachine::Snapshot>& snapshot, std::optional<quint32> checksum) {
    if (!snapshot)
        return {};
    rt::Record record{{kId, snapshot->id}, {kTime, snapshot->time}};
    if (snapshot->isPatch()) {
        record.set(kBase, snapshot->base);
        record.set(kX, double(snapshot->area.x()));
        record.set(kY, double(snapshot->area.y()));
    }
    if (checksum)
        record.set(kChecksum, double(*checksum));
    return record;
}

std::optional<quint32> checksumOf(const rt::Value& snapshot) {
    const auto record = snapshot.record();
    const double checksum = record ? record->get(kChecksum).toNumber() : -1;
    if (!record || !record->get(kChecksum).isNumber() || !(checksum >= 0 && checksum <= 0xFFFFFFFFu))
        return std::nullopt;
    return quint32(checksum);
}

bool isPlace(const rt::Value& value) {
    const double place = value.toNumber();
    return value.isNumber() && place >= 0 && place < kMaxPlace && std::floor(place) == place;
}

// None when the value holds no snapshot; an invalid one when it holds one of the wrong form. A
// patch's size comes from its file.
std::optional<std::optional<NewTimeMachine::Snapshot>> snapshotOf(const rt::Value& value) {
    const auto record = value.record();
    if (!record)
        return std::optional<NewTimeMachine::Snapshot>();
    const QString id = record->get(kId).toText();
    if (!record->get(kId).isText() || !isSnapshotId(id) || !isTime(record->get(kTime)))
        return std::nullopt;
    NewTimeMachine::Snapshot snapshot{id, record->get(kTime).toNumber()};
    if (record->get(kBase).isNone())
        return snapshot;
    snapshot.base = record->get(kBase).toText();
    if (!record->get(kBase).isText() || !isSnapshotId(snapshot.base) || snapshot.base == id ||
        !isPlace(record->get(kX)) || !isPlace(record->get(kY)))
        return std::nullopt;
    snapshot.area = QRect(int(record->get(kX).toNumber()), int(record->get(kY).toNumber()), 0, 0);
    return snapshot;
}

// Whether snapshot is whole, or a patch over a whole snapshot named earlier; a whole one or a
// patch kept becomes known.
bool notePatchBase(const NewTimeMachine::Snapshot& snapshot, std::map<QString, NewTimeMachine::Snapshot>& known) {
    if (snapshot.isPatch()) {
        const auto base = known.find(snapshot.base);
        if (base == known.end() || base->second.isPatch() || base->second.time >= snapshot.time)
            return false;
    }
    known[snapshot.id] = snapshot;
    return true;
}

// A patch whose base no earlier snapshot of the journal is could never be restored: it goes, and
// the filing stays.
void dropPatchesWithoutBase(ImpactJournal::Filing& filing, std::map<QString, NewTimeMachine::Snapshot>& known) {
    std::erase_if(filing.midStroke,
                  [&](const ImpactJournal::KeptSnapshot& kept) { return !notePatchBase(kept.snapshot, known); });
    if (filing.snapshot && !notePatchBase(*filing.snapshot, known)) {
        filing.snapshot.reset();
        filing.snapshotChecksum.reset();
    }
}

rt::Value midStrokeValue(const std::vector<ImpactJournal::KeptSnapshot>& snapshots) {
    rt::List list;
    for (const auto& [snapshot, checksum] : snapshots)
        list.push_back(snapshotValue(snapshot, checksum));
    return list;
}

// None when an item is no snapshot of the time machine's form; an absent list holds none.
std::optional<std::vector<ImpactJournal::KeptSnapshot>> midStrokeOf(const rt::Value& value) {
    std::vector<ImpactJournal::KeptSnapshot> snapshots;
    if (value.isNone())
        return snapshots;
    const auto list = value.list();
    if (!list)
        return std::nullopt;
    for (const rt::Value& item : *list) {
        const auto snapshot = item.record() ? snapshotOf(item) : std::nullopt;
        if (!snapshot || !*snapshot)
            return std::nullopt;
        snapshots.push_back({**snapshot, checksumOf(item)});
    }
    return snapshots;
}

rt::Value releaseValue(const std::optional<ToolEntry::Step>& release) {
    if (!release)
        return {};
    return rt::Record{{kTime, release->time}, {kStep, double(release->release)}};
}

std::optional<ToolEntry::Step> releaseOf(const rt::Value& value) {
    const auto record = value.record();
    const double step = record ? record->get(kStep).toNumber() : 0;
    if (!record || !isTime(record->get(kTime)) || !(step >= 1 && step < 9.0e15))
        return std::nullopt;
    return ToolEntry::Step{record->get(kTime).toNumber(), std::uint64_t(step)};
}

std::optional<tools::Impact> impactOf(const rt::Value& value) {
    const auto list = value.list();
    if (!list || list->empty())
        return std::nullopt;
    tools::Impact points;
    points.reserve(list->size());
    for (const rt::Value& item : *list) {
        const auto record = item.record();
        if (!record || !record->get(QStringLiteral("t")).isNumber() || !numbersInRange(*record))
            return std::nullopt;
        points.push_back(*record);
    }
    return points;
}

// The fields its tool sets from the interface (a size, an intensity) within what the interface gives
// them, so that no crafted size reaches a stamp or a font; a kind without a tool is refused later.
bool inToolRanges(const QString& kind, const tools::Impact& points) {
    const tools::ToolClass* toolClass = tools::ToolRegistry::typeOf(kind);
    return !toolClass || std::all_of(points.begin(), points.end(),
                                     [toolClass](const rt::Record& record) { return toolClass->holdsInRange(record); });
}

} // namespace

void ImpactJournal::open() {
    Painting::current().journal().open();
}

ImpactJournal::Restored ImpactJournal::restore(tools::IDrawingSurface& surface) {
    return Painting::current().journal().restore(surface);
}

void ImpactJournal::end() {
    Painting::current().journal().end();
}

void ImpactJournal::close() {
    Painting::current().journal().close();
}

const QSet<QString>& ImpactJournal::snapshotNames() {
    return Painting::current().journal().snapshotNames();
}

QString ImpactJournal::path() {
    return pathIn(rt::Folders::storage());
}

QString ImpactJournal::pathIn(const QString& root) {
    return QDir(root).filePath(QStringLiteral("journal/impacts"));
}

// Written field by field: building the impact as one value first would copy every record.
QByteArray ImpactJournal::encode(const Filing& filing) {
    rt::ValueCodec::Writer out(128 + qsizetype(filing.points.size()) * 64);
    rt::Record head{{kKind, filing.toolKind},
                    {kName, filing.toolName},
                    {kPosition, filing.position},
                    {kSnapshot, snapshotValue(filing.snapshot, filing.snapshotChecksum)},
                    {kRelease, releaseValue(filing.release)}};
    if (!filing.midStroke.empty())
        head.set(kMidStroke, midStrokeValue(filing.midStroke));
    out.beginRecord(quint32(head.size() + 1));
    for (const auto& [name, value] : head.fields()) {
        out.name(name);
        out.value(value);
    }
    out.name(kPoints);
    out.beginList(quint32(filing.points.size()));
    for (const rt::Record& point : filing.points)
        out.record(point);
    return out.take();
}

std::optional<ImpactJournal::Filing> ImpactJournal::decode(const QByteArray& bytes) {
    const auto value = rt::ValueCodec::decode(bytes);
    const auto record = value ? value->record() : nullptr;
    if (!record || !record->get(kKind).isText() || !record->get(kName).isText() || !isTime(record->get(kPosition)))
        return std::nullopt;
    auto points = impactOf(record->get(kPoints));
    const auto snapshot = snapshotOf(record->get(kSnapshot));
    auto midStroke = midStrokeOf(record->get(kMidStroke));
    if (!points || !snapshot || !midStroke || !inToolRanges(record->get(kKind).toText(), *points))
        return std::nullopt;
    return Filing{record->get(kKind).toText(),       record->get(kName).toText(),
                  record->get(kPosition).toNumber(), *snapshot,
                  releaseOf(record->get(kRelease)),  std::move(*points),
                  checksumOf(record->get(kSnapshot)), std::move(*midStroke)};
}

QByteArray ImpactJournal::encodeMove(double position) {
    return rt::ValueCodec::encode(rt::Record{{kMove, position}});
}

std::optional<double> ImpactJournal::decodeMove(const QByteArray& bytes) {
    const auto value = rt::ValueCodec::decode(bytes);
    const auto record = value ? value->record() : nullptr;
    if (!record || record->size() != 1 || !isTime(record->get(kMove)))
        return std::nullopt;
    return record->get(kMove).toNumber();
}

ImpactJournal::Kept ImpactJournal::keptOf(const rt::JournalFile::Contents& contents) {
    if (!contents.damage.isEmpty())
        utils::DebugLog::write(QStringLiteral("journal: ") + contents.damage +
                               QStringLiteral(", %1 whole entries after it").arg(contents.later.size()));
    Kept kept;
    std::size_t index = 0;
    std::map<QString, NewTimeMachine::Snapshot> snapshots;
    const auto take = [&](const QByteArray& entry) {
        if (auto filing = decode(entry)) {
            dropPatchesWithoutBase(*filing, snapshots);
            kept.filings.push_back(std::move(*filing));
            kept.position.reset();
        } else if (const auto position = decodeMove(entry)) {
            kept.position = position;
        } else {
            utils::DebugLog::write(QStringLiteral("journal: entry %1 is no filing, stepped over").arg(index));
            ++kept.lost;
        }
        ++index;
    };
    std::for_each(contents.entries.begin(), contents.entries.end(), take);
    std::for_each(contents.later.begin(), contents.later.end(), take);
    return kept;
}

std::vector<ImpactJournal::Filing> ImpactJournal::filingsOf(const QByteArray& journal) {
    return keptOf(rt::JournalFile::parse(journal)).filings;
}

// A filing at position p cuts every sample after p, and every stroke that starts at or after p
// goes whole; the clock only moves on, so later strokes never start before it again.
std::size_t ImpactJournal::dropUnreachable(Kept& kept) {
    std::vector<bool> reachable(kept.filings.size(), true);
    double earliestLaterCut = std::numeric_limits<double>::infinity();
    for (std::size_t i = kept.filings.size(); i-- > 0;) {
        const Filing& filing = kept.filings[i];
        reachable[i] = tools::timeOf(filing.points.front()) < earliestLaterCut;
        earliestLaterCut = std::min(earliestLaterCut, filing.position);
    }
    // A snapshot taken while a dropped stroke was drawn may still stand for the time line: the next
    // filing kept names it.
    std::vector<KeptSnapshot> carried;
    for (std::size_t i = 0; i < kept.filings.size(); ++i) {
        std::vector<KeptSnapshot>& midStroke = kept.filings[i].midStroke;
        if (!reachable[i]) {
            carried.insert(carried.end(), midStroke.begin(), midStroke.end());
            continue;
        }
        midStroke.insert(midStroke.begin(), carried.begin(), carried.end());
        carried.clear();
    }
    std::size_t index = 0;
    const auto before = kept.filings.size();
    std::erase_if(kept.filings, [&](const Filing&) { return !reachable[index++]; });
    return before - kept.filings.size();
}

ImpactJournal::Kept ImpactJournal::reachableAt(const QString& path) {
    Kept kept = keptOf(rt::JournalFile(path).read());
    dropUnreachable(kept);
    return kept;
}

bool ImpactJournal::inRange(const rt::Record& record) {
    return numbersInRange(record);
}

tools::ToolClass* ImpactJournal::toolOf(const Filing& filing) {
    tools::ToolClass* toolClass = tools::ToolRegistry::typeOf(filing.toolKind);
    return toolClass && toolClass->name() == filing.toolName ? toolClass : nullptr;
}

std::vector<QByteArray> ImpactJournal::entriesOf(const Kept& kept) {
    std::vector<QByteArray> entries;
    for (const Filing& filing : kept.filings)
        entries.push_back(encode(filing));
    if (kept.position)
        entries.push_back(encodeMove(*kept.position));
    return entries;
}

} // namespace velmora::history
