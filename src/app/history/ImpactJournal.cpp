#include "app/history/ImpactJournal.h"

#include "app/history/Painting.h"
#include "app/utils/DebugLog.h"
#include "runtime/codecs/ValueCodec.h"
#include "runtime/core/Record.h"
#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"
#include "runtime/services/JournalFile.h"

#include <QDir>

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

rt::Value snapshotValue(const std::optional<NewTimeMachine::Snapshot>& snapshot) {
    if (!snapshot)
        return {};
    return rt::Record{{kId, snapshot->id}, {kTime, snapshot->time}};
}

std::optional<NewTimeMachine::Snapshot> snapshotOf(const rt::Value& value) {
    const auto record = value.record();
    if (!record || !record->get(kId).isText() || !record->get(kTime).isNumber())
        return std::nullopt;
    return NewTimeMachine::Snapshot{record->get(kId).toText(), record->get(kTime).toNumber()};
}

rt::Value releaseValue(const std::optional<ToolEntry::Step>& release) {
    if (!release)
        return {};
    return rt::Record{{kTime, release->time}, {kStep, double(release->release)}};
}

std::optional<ToolEntry::Step> releaseOf(const rt::Value& value) {
    const auto record = value.record();
    const double step = record ? record->get(kStep).toNumber() : 0;
    if (!record || !record->get(kTime).isNumber() || !(step >= 1 && step < 9.0e15))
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
        if (!record || !record->get(QStringLiteral("t")).isNumber())
            return std::nullopt;
        points.push_back(*record);
    }
    return points;
}

} // namespace

void ImpactJournal::open() {
    Painting::current().journal().open();
}

void ImpactJournal::restore(tools::IDrawingSurface& surface) {
    Painting::current().journal().restore(surface);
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
    return QDir(rt::Folders::storage()).filePath(QStringLiteral("journal/impacts"));
}

// Written field by field: building the impact as one value first would copy every record.
QByteArray ImpactJournal::encode(const Filing& filing) {
    rt::ValueCodec::Writer out(128 + qsizetype(filing.points.size()) * 64);
    const rt::Record head{{kKind, filing.toolKind},
                          {kName, filing.toolName},
                          {kPosition, filing.position},
                          {kSnapshot, snapshotValue(filing.snapshot)},
                          {kRelease, releaseValue(filing.release)}};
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
    if (!record || !record->get(kKind).isText() || !record->get(kName).isText() ||
        !record->get(kPosition).isNumber())
        return std::nullopt;
    auto points = impactOf(record->get(kPoints));
    if (!points)
        return std::nullopt;
    return Filing{record->get(kKind).toText(),       record->get(kName).toText(),
                  record->get(kPosition).toNumber(), snapshotOf(record->get(kSnapshot)),
                  releaseOf(record->get(kRelease)),  std::move(*points)};
}

std::vector<ImpactJournal::Filing> ImpactJournal::filingsOf(const QByteArray& journal) {
    const rt::JournalFile::Contents contents = rt::JournalFile::parse(journal);
    if (!contents.damage.isEmpty())
        utils::DebugLog::write(QStringLiteral("journal: ") + contents.damage +
                               QStringLiteral(", the rest dropped"));
    std::vector<Filing> filings;
    for (const QByteArray& entry : contents.entries) {
        auto filing = decode(entry);
        if (!filing) {
            utils::DebugLog::write(
                QStringLiteral("journal: entry %1 is no filing, the rest dropped").arg(filings.size()));
            break;
        }
        filings.push_back(std::move(*filing));
    }
    return filings;
}

} // namespace velmora::history
