#include "runtime/services/JournalFile.h"

#include "runtime/codecs/Words.h"
#include "runtime/codecs/Zlib.h"
#include "runtime/services/BackgroundSync.h"
#include "runtime/services/FileLayer.h"
#include "runtime/services/Files.h"

#include <QFileInfo>
#include <optional>

namespace rt {

namespace {

QByteArray header() {
    QByteArray bytes;
    Words::append(bytes, JournalFile::kMagic);
    Words::append(bytes, JournalFile::kVersion);
    return bytes;
}

// The pieces of one entry, each at most kMaxEntryBytes long.
QByteArray framed(const QByteArray& payload) {
    QByteArray out;
    out.reserve(payload.size() + (payload.size() / JournalFile::kMaxEntryBytes + 1) * JournalFile::kEntryHeaderBytes);
    qsizetype at = 0;
    do {
        const qsizetype length = std::min<qsizetype>(payload.size() - at, JournalFile::kMaxEntryBytes);
        const bool continues = at + length < payload.size();
        Words::append(out, quint32(length) | (continues ? JournalFile::kContinues : 0));
        Words::append(out, Zlib::crc32(payload.constData() + at, length));
        out.append(payload.constData() + at, length);
        at += length;
    } while (at < payload.size());
    return out;
}

// The length of the piece at `at` when it fits in bytes.
std::optional<quint32> fittingLength(const QByteArray& bytes, qsizetype at) {
    if (bytes.size() - at < JournalFile::kEntryHeaderBytes)
        return std::nullopt;
    const quint32 length = Words::at(bytes, at) & ~JournalFile::kContinues;
    if (length > quint64(bytes.size() - at - JournalFile::kEntryHeaderBytes))
        return std::nullopt;
    return length;
}

// Whether the piece at `at` fits, is no longer than a reader takes and holds its checksum.
bool isWholePiece(const QByteArray& bytes, qsizetype at) {
    const auto length = fittingLength(bytes, at);
    return length && *length <= JournalFile::kMaxEntryBytes &&
           Zlib::crc32(bytes.constData() + at + JournalFile::kEntryHeaderBytes, *length) == Words::at(bytes, at + 4);
}

// Where the first whole piece at or after `from` begins, or -1. An empty one does not count: eight
// zero bytes inside a payload would pass for one, and a run never writes an empty entry.
qsizetype nextWholePiece(const QByteArray& bytes, qsizetype from) {
    for (qsizetype at = from; bytes.size() - at >= JournalFile::kEntryHeaderBytes; ++at)
        if (Words::at(bytes, at) != 0 && isWholePiece(bytes, at))
            return at;
    return -1;
}

QByteArray framedAll(const std::vector<QByteArray>& entries) {
    QByteArray bytes;
    for (const QByteArray& entry : entries)
        bytes += framed(entry);
    return bytes;
}

JournalFile::Contents readWith(const FileLayer& layer, const QString& path) {
    const FileLayer::Read file = layer.read(path, JournalFile::kMaxFileBytes);
    if (file.kind == FileLayer::Read::Kind::Missing)
        return {};
    if (file.kind == FileLayer::Read::Kind::Other)
        return {{}, 0, QStringLiteral("not a plain file"), {}};
    JournalFile::Contents contents = JournalFile::parse(file.bytes);
    if (file.longer && contents.damage.isEmpty())
        contents.damage = QStringLiteral("the journal is longer than it can be");
    return contents;
}

} // namespace

JournalFile::JournalFile(QString path) : path_(std::move(path)) {}

// The compaction's task reaches this object's members: it ends first.
JournalFile::~JournalFile() {
    sync_.reset();
}

// Pieces are framed by their lengths, so a piece that fails its checksum is stepped over and the
// entries after it stay readable. When the piece's length cannot be trusted (it runs past the end,
// or what follows it is no whole piece) the read goes on at the next whole piece found byte by byte.
JournalFile::Contents JournalFile::parse(const QByteArray& bytes) {
    Contents contents;
    if (bytes.size() < kHeaderBytes) {
        contents.damage = bytes.isEmpty() ? QString() : QStringLiteral("the header is cut short");
        return contents;
    }
    if (Words::at(bytes, 0) != kMagic)
        return {{}, 0, QStringLiteral("not a journal"), {}};
    if (Words::at(bytes, 4) != kVersion)
        return {{}, 0, QStringLiteral("version %1 is not %2").arg(Words::at(bytes, 4)).arg(kVersion), {}};
    const auto noteDamage = [&contents](const char* what) {
        if (contents.damage.isEmpty())
            contents.damage = QStringLiteral("entry %1 %2").arg(contents.entries.size()).arg(QLatin1String(what));
    };
    contents.validBytes = kHeaderBytes;
    QByteArray entry;
    bool whole = true;
    bool continued = false;
    qsizetype at = kHeaderBytes;
    while (at < bytes.size()) {
        if (bytes.size() - at < kEntryHeaderBytes) {
            noteDamage("is cut short");
            continued = false;
            break;
        }
        const quint32 word = Words::at(bytes, at);
        const quint32 length = word & ~kContinues;
        const qsizetype start = at + kEntryHeaderBytes;
        const bool good = isWholePiece(bytes, at);
        const bool fits = good || fittingLength(bytes, at).has_value();
        if (!good && !(fits && (start + length == bytes.size() || isWholePiece(bytes, start + length)))) {
            noteDamage(fits ? "fails its checksum" : "is cut short");
            entry.clear();
            whole = true;
            continued = false;
            at = nextWholePiece(bytes, at + 1);
            if (at < 0)
                break;
            continue;
        }
        if (good)
            entry.append(bytes.constData() + start, length);
        else
            whole = false;
        at = start + length;
        continued = word & kContinues;
        if (continued)
            continue;
        if (!whole) {
            noteDamage("fails its checksum");
        } else if (contents.damage.isEmpty()) {
            contents.entries.push_back(entry);
            contents.validBytes = at;
        } else {
            contents.later.push_back(entry);
        }
        entry.clear();
        whole = true;
    }
    if (continued)
        noteDamage("is cut short");
    return contents;
}

JournalFile::Contents JournalFile::read() const {
    return readWith(FileLayer::current(), path_);
}

// A file that is not ours, or of another version, starts afresh (a link or a folder at the path is
// taken away, never followed); damage after a valid prefix is cut off.
bool JournalFile::prepare() {
    const Contents contents = read();
    if (!Files::makeFolder(QFileInfo(path_).absolutePath()))
        return false;
    FileLayer& layer = FileLayer::current();
    prepared_ = contents.validBytes < kHeaderBytes ? layer.replace(path_, header())
                                                    : layer.resize(path_, contents.validBytes);
    return prepared_;
}

bool JournalFile::append(const QByteArray& payload) {
    waiting_.push_back(payload);
    return writeWaiting();
}

bool JournalFile::replace(std::vector<QByteArray> entries) {
    settle();
    prepared_ = false;
    waiting_.clear();
    replacement_ = std::move(entries);
    replacing_ = true;
    return writeWaiting();
}

std::size_t JournalFile::waiting() const {
    return waiting_.size() + (replacing_ ? replacement_.size() : 0);
}

void JournalFile::compact(Reduction reduce) {
    if (!prepared_ || replacing_ || !waiting_.empty())
        return;
    syncer().perform([this, reduce = std::move(reduce), layer = FileLayer::shared()] { rewrite(*layer, reduce); });
}

void JournalFile::settle() {
    sync_.reset();
}

// On the sync's thread. The new file is synced before it takes the name, so that a power loss after
// the rename finds every entry the old file had made durable.
void JournalFile::rewrite(FileLayer& layer, const Reduction& reduce) {
    Contents contents;
    {
        const std::lock_guard lock(mutex_);
        contents = readWith(layer, path_);
        copying_ = true;
        copied_.clear();
    }
    const std::optional<std::vector<QByteArray>> kept = reduce(contents);
    const QString aside = asidePath();
    const bool written = kept && layer.remove(aside) && layer.append(aside, header() + framedAll(*kept)) &&
                         layer.sync(aside);
    bool renamed = false;
    {
        const std::lock_guard lock(mutex_);
        renamed = written && layer.append(aside, copied_) && layer.rename(aside, path_);
        copying_ = false;
        copied_.clear();
    }
    if (renamed)
        layer.syncFolder(path_);
    else if (kept)
        layer.remove(aside);
}

QString JournalFile::asidePath() const {
    return path_ + QStringLiteral(".compacting");
}

bool JournalFile::writeWaiting() {
    if (replacing_ && !writeReplacement())
        return false;
    const bool any = !waiting_.empty();
    {
        const std::lock_guard lock(mutex_);
        while (!waiting_.empty()) {
            if (!prepared_ && !prepare())
                return false;
            const QByteArray bytes = framed(waiting_.front());
            if (!FileLayer::current().append(path_, bytes))
                return false;
            if (copying_)
                copied_ += bytes;
            waiting_.pop_front();
        }
    }
    if (any)
        syncer().request();
    return true;
}

BackgroundSync& JournalFile::syncer() {
    if (!sync_)
        sync_ = std::make_unique<BackgroundSync>(path_);
    return *sync_;
}

bool JournalFile::writeReplacement() {
    const QByteArray bytes = header() + framedAll(replacement_);
    if (!Files::makeFolder(QFileInfo(path_).absolutePath()) || !FileLayer::current().replace(path_, bytes))
        return false;
    replacement_.clear();
    replacing_ = false;
    prepared_ = true;
    return true;
}

void JournalFile::remove() {
    sync_.reset();
    FileLayer::current().remove(asidePath());
    prepared_ = false;
    waiting_.clear();
    replacement_.clear();
    replacing_ = false;
    if (Files::isFolder(path_) && !QFileInfo(path_).isSymLink())
        Files::remove(path_);
    else
        FileLayer::current().remove(path_);
}

} // namespace rt
