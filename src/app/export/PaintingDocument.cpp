/*
 * Turns a painting into one checksummed block of bytes and back. Writing goes from of(), which
 * gathers the tips and drops the snapshot checksums, to encode(), which lays out the contents
 * record, the stroke entries and the picture bytes. Reading goes through decode(), which checks
 * the header and the checksum, splits the entries, fills a document from them and last compares
 * its tools and tips with this build. The contents record gives counts and an order, not offsets,
 * so encode() and contentsOf() must change together.
 */
#include "app/export/PaintingDocument.h"

#include "app/layers/vectorlayer/ImageSprite.h"
#include "runtime/codecs/ValueCodec.h"
#include "runtime/codecs/Words.h"
#include "runtime/codecs/Zlib.h"
#include "runtime/core/Record.h"
#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"
#include "runtime/services/JournalFile.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace velmora::export_ {

using history::ImpactJournal;

namespace {

// Three words of four bytes: the magic at 0, the version at 4 and the number of entries at 8.
constexpr qsizetype kHeaderBytes = 12;
constexpr qsizetype kSumBytes = 4;
// A picture id is "lib$" and at most this many letters and digits.
constexpr qsizetype kMaxPictureIdLetters = 64;
const QString kTips = QStringLiteral("tips");
const QString kStrokes = QStringLiteral("strokes");
const QString kPictures = QStringLiteral("pictures");
const QString kWidth = QStringLiteral("width");
const QString kHeight = QStringLiteral("height");
const QString kUrl = QStringLiteral("url");
const QString kSum = QStringLiteral("sum");
const QString kBitmap = QStringLiteral("bitmap");
const QString kClass = QStringLiteral("class");
const QString kPictureIdStart = QStringLiteral("lib$");

// The tip path a stroke is drawn with; empty for the tools that draw without a tip.
QString tipUrlOf(const ImpactJournal::Filing& filing) {
    // front() needs a filing with at least one point; the first point speaks for the whole stroke.
    return filing.points.front().get(kUrl).toText();
}

// NaN fails the comparisons and a fraction fails the floor test: with a max of 10, 3 passes while
// 3.5, -1 and 11 do not.
bool isWholeNumber(const rt::Value& value, double max) {
    const double number = value.toNumber();
    return value.isNumber() && number >= 0 && number <= max && number == std::floor(number);
}

// Zero is a whole number to the test above, so the lower bound of 1 is added here.
bool isSide(const rt::Value& value) {
    return isWholeNumber(value, PaintingDocument::kMaxSide) && value.toNumber() >= 1;
}

std::optional<PaintingDocument::Tip> tipOf(const rt::Value& value) {
    const auto record = value.record();
    // The bound is the largest unsigned 32-bit number, so the cast to quint32 below cannot
    // overflow.
    if (!record || !record->get(kUrl).isText() || record->get(kUrl).toText().isEmpty() ||
        !isWholeNumber(record->get(kSum), 4294967295.0))
        return std::nullopt;
    return PaintingDocument::Tip{record->get(kUrl).toText(), quint32(record->get(kSum).toNumber())};
}

// The form of the image tool's picture ids, so that an id never names a path.
bool isPictureId(const QString& id) {
    // min() keeps the cut inside an id shorter than the prefix, and the prefix itself is tested on
    // the next line. "lib$a1" leaves "a1" and passes; "lib$" leaves nothing and "lib$a/b" has a
    // slash, so both fail.
    const QStringView letters = QStringView(id).mid(std::min(id.size(), kPictureIdStart.size()));
    return id.startsWith(kPictureIdStart) && !letters.isEmpty() && letters.size() <= kMaxPictureIdLetters &&
           std::all_of(letters.begin(), letters.end(), [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

// The entries between the header and the checksum, or none when their lengths do not fill that
// span exactly; a length is checked against what is left before anything is taken.
std::optional<std::vector<QByteArray>> entriesOf(const QByteArray& bytes) {
    // Needs the 16 bytes of header and checksum that decode() has made sure of; with fewer, the
    // span below would be negative.
    const qsizetype end = bytes.size() - kSumBytes;
    const quint32 count = rt::Words::at(bytes, 8);
    // An entry takes at least the four bytes of its length, so a larger count cannot be true, and
    // refusing it here keeps reserve() from asking for memory on its word. For 40 bytes in all,
    // end is 36, the span is 24 and at most 6 entries fit.
    if (count == 0 || count > quint64(end - kHeaderBytes) / 4)
        return std::nullopt;
    std::vector<QByteArray> entries;
    entries.reserve(count);
    qsizetype at = kHeaderBytes;
    for (quint32 i = 0; i < count; ++i) {
        if (end - at < 4)
            return std::nullopt;
        const quint32 length = rt::Words::at(bytes, at);
        at += 4;
        if (length > quint64(end - at))
            return std::nullopt;
        entries.push_back(bytes.mid(at, length));
        at += length;
    }
    if (at != end)
        return std::nullopt;
    return entries;
}

// An empty list passes, a missing one does not. Tips taken before a bad item stay in document,
// which contentsOf() then drops.
bool takeTips(const rt::Value& value, PaintingDocument& document) {
    const auto tips = value.list();
    if (!tips)
        return false;
    for (const rt::Value& item : *tips) {
        const auto tip = tipOf(item);
        if (!tip)
            return false;
        document.tips.push_back(*tip);
    }
    return true;
}

// The strokes as the journal's reader takes them; a single entry it steps over refuses them all.
bool takeStrokes(std::vector<QByteArray>::const_iterator first, std::size_t count, PaintingDocument& document) {
    rt::JournalFile::Contents journal;
    journal.entries.assign(first, first + qsizetype(count));
    document.strokes = ImpactJournal::keptOf(journal);
    return document.strokes.lost == 0;
}

// bytes moves on by one per record, so the order alone pairs a record with its bytes. contentsOf()
// has matched the counts beforehand, which keeps the iterator inside the entries.
bool takePictures(const rt::List& pictures, std::vector<QByteArray>::const_iterator bytes,
                  PaintingDocument& document) {
    for (const rt::Value& entry : pictures) {
        const auto record = entry.record();
        if (!record || record->get(kClass).toText() != layers::vectorlayer::ImageSprite::CLASS ||
            !isPictureId(record->get(kBitmap).toText()) || !ImpactJournal::inRange(*record))
            return false;
        // For an id that occurs twice the first bytes are kept, but the iterator still steps over
        // the second entry, as encode() writes one per record.
        document.pictureBytes.try_emplace(record->get(kBitmap).toText(), *bytes++);
    }
    document.pictures = pictures;
    return true;
}

std::optional<PaintingDocument> contentsOf(const std::vector<QByteArray>& entries) {
    const auto contents = rt::ValueCodec::decode(entries.front());
    const auto record = contents ? contents->record() : nullptr;
    const auto pictures = record ? record->get(kPictures).list() : nullptr;
    // The stroke count is held to the number of entries before it is cast, so the sum below cannot
    // overflow.
    if (!pictures || !isWholeNumber(record->get(kStrokes), double(entries.size())) || !isSide(record->get(kWidth)) ||
        !isSide(record->get(kHeight)))
        return std::nullopt;
    const auto strokes = std::size_t(record->get(kStrokes).toNumber());
    // The contents record, the strokes and the pictures must account for all entries: 5 strokes
    // and 2 pictures need exactly 8.
    if (1 + strokes + pictures->size() != entries.size())
        return std::nullopt;
    PaintingDocument document;
    document.size = QSize(int(record->get(kWidth).toNumber()), int(record->get(kHeight).toNumber()));
    if (!takeTips(record->get(kTips), document) || !takeStrokes(entries.begin() + 1, strokes, document) ||
        !takePictures(*pictures, entries.begin() + 1 + qsizetype(strokes), document))
        return std::nullopt;
    return document;
}

// Whether every tip the strokes are drawn with is listed, and this build holds it as listed.
bool holdsEveryTip(const PaintingDocument& document) {
    // The verdict for each url is remembered, so a tip's file is read and summed at most once
    // here, however many strokes use it.
    std::map<QString, bool> here;
    for (const ImpactJournal::Filing& filing : document.strokes.filings) {
        const QString url = tipUrlOf(filing);
        if (url.isEmpty() || here.contains(url))
            continue;
        const auto listed = std::find_if(document.tips.begin(), document.tips.end(),
                                         [&url](const PaintingDocument::Tip& tip) { return tip.url == url; });
        // tipHere() gives none for a file this build lacks, and none never equals a listed tip, so
        // a missing file and a different one both end as false.
        here[url] = listed != document.tips.end() && PaintingDocument::tipHere(url) == *listed;
    }
    return std::all_of(here.begin(), here.end(), [](const auto& tip) { return tip.second; });
}

} // namespace

PaintingDocument PaintingDocument::of(ImpactJournal::Kept strokes, rt::List pictures,
                                      std::map<QString, QByteArray> pictureBytes, QSize size) {
    PaintingDocument document;
    document.size = size;
    for (ImpactJournal::Filing& filing : strokes.filings) {
        filing.snapshotChecksum.reset();
        for (ImpactJournal::KeptSnapshot& kept : filing.midStroke)
            kept.checksum.reset();
        const QString url = tipUrlOf(filing);
        const bool listed = std::any_of(document.tips.begin(), document.tips.end(),
                                        [&url](const Tip& tip) { return tip.url == url; });
        // A tip without a file here is left off the list, and decode() will then refuse the
        // document as UnknownTip, because a stroke still names it.
        if (const auto tip = url.isEmpty() || listed ? std::nullopt : tipHere(url))
            document.tips.push_back(*tip);
    }
    document.strokes = std::move(strokes);
    // Records without bytes must go, because encode() looks their ids up with at(), which throws
    // for a missing key.
    std::erase_if(pictures, [&pictureBytes](const rt::Value& entry) {
        const auto record = entry.record();
        return !record || !pictureBytes.contains(record->get(kBitmap).toText());
    });
    document.pictures = std::move(pictures);
    document.pictureBytes = std::move(pictureBytes);
    return document;
}

QByteArray PaintingDocument::encode() const {
    rt::List tipValues;
    for (const Tip& tip : tips)
        tipValues.push_back(rt::Record{{kUrl, tip.url}, {kSum, double(tip.sum)}});
    // Encoded ahead of the contents record, which has to state how many entries the strokes take.
    // That can be more than the filings: three filings and a last undo make 4.
    std::vector<QByteArray> strokeEntries = ImpactJournal::entriesOf(strokes);
    std::vector<QByteArray> entries{rt::ValueCodec::encode(rt::Record{
        {kTips, tipValues},
        {kStrokes, double(strokeEntries.size())},
        {kPictures, pictures},
        {kWidth, double(size.width())},
        {kHeight, double(size.height())}})};
    std::move(strokeEntries.begin(), strokeEntries.end(), std::back_inserter(entries));
    // Goes by the records and not by the map, which is sorted by id, since takePictures() expects
    // the bytes in the records' order.
    for (const rt::Value& entry : pictures)
        entries.push_back(pictureBytes.at(entry.record()->get(kBitmap).toText()));
    QByteArray out;
    rt::Words::append(out, kMagic);
    rt::Words::append(out, kVersion);
    rt::Words::append(out, quint32(entries.size()));
    for (const QByteArray& entry : entries) {
        rt::Words::append(out, quint32(entry.size()));
        out.append(entry);
    }
    // The size is taken before the sum is appended, so the sum covers the header and the entries
    // but not itself.
    rt::Words::append(out, rt::Zlib::crc32(out.constData(), out.size()));
    return out;
}

// The version is read before the checksum: a newer writer may have changed everything after it.
PaintingDocument::Read PaintingDocument::decode(const QByteArray& bytes) {
    // An empty Read carries the default refusal, Damaged, so the bare returns in this method need
    // not name it.
    if (bytes.size() < kHeaderBytes + kSumBytes || rt::Words::at(bytes, 0) != kMagic)
        return {};
    const quint32 version = rt::Words::at(bytes, 4);
    if (version > kVersion)
        return {std::nullopt, Refusal::Newer};
    const qsizetype summed = bytes.size() - kSumBytes;
    if (version == 0 || rt::Zlib::crc32(bytes.constData(), summed) != rt::Words::at(bytes, summed))
        return {};
    const auto entries = entriesOf(bytes);
    auto document = entries ? contentsOf(*entries) : std::nullopt;
    if (!document)
        return {};
    const auto& filings = document->strokes.filings;
    // Tools are tested before tips, so a document that lacks both is reported as UnknownTool.
    if (!std::all_of(filings.begin(), filings.end(), [](const auto& filing) { return ImpactJournal::toolOf(filing); }))
        return {std::nullopt, Refusal::UnknownTool};
    if (!holdsEveryTip(*document))
        return {std::nullopt, Refusal::UnknownTip};
    // refusal keeps its default of Damaged here as well, so a caller must look at document before
    // it reads refusal.
    return {std::move(document)};
}

PaintingDocument::Read PaintingDocument::readFile(const QString& path) {
    // A missing file has size 0 and passes this test; it ends as Damaged below, through a failed
    // read or too few bytes.
    if (QFileInfo(path).size() > kMaxBytes)
        return {};
    const auto bytes = rt::Files::read(path);
    return bytes ? decode(*bytes) : Read{};
}

std::optional<PaintingDocument::Tip> PaintingDocument::tipHere(const QString& url) {
    // An empty path skips the read and gives none, just as a failed read does.
    const QString path = rt::Folders::insideApplication(url);
    const auto bytes = path.isEmpty() ? std::nullopt : rt::Files::read(path);
    if (!bytes)
        return std::nullopt;
    return Tip{url, rt::Zlib::crc32(bytes->constData(), bytes->size())};
}

} // namespace velmora::export_
