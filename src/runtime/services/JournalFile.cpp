#include "runtime/services/JournalFile.h"

#include "runtime/codecs/Zlib.h"
#include "runtime/services/Files.h"

#include <QFileInfo>
#include <QtEndian>

namespace rt {

namespace {

quint32 wordAt(const QByteArray& bytes, qsizetype at) {
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

void putWord(QByteArray& out, quint32 word) {
    char bytes[4];
    qToBigEndian(word, bytes);
    out.append(bytes, 4);
}

QByteArray header() {
    QByteArray bytes;
    putWord(bytes, JournalFile::kMagic);
    putWord(bytes, JournalFile::kVersion);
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
        putWord(out, quint32(length) | (continues ? JournalFile::kContinues : 0));
        putWord(out, Zlib::crc32(payload.constData() + at, length));
        out.append(payload.constData() + at, length);
        at += length;
    } while (at < payload.size());
    return out;
}

} // namespace

JournalFile::JournalFile(QString path) : path_(std::move(path)) {}

JournalFile::~JournalFile() = default;

// Pieces are framed by their lengths, so a piece that fails its checksum is stepped over and the
// entries after it stay readable; a length that runs past the end loses the framing and ends the read.
JournalFile::Contents JournalFile::parse(const QByteArray& bytes) {
    Contents contents;
    if (bytes.size() < kHeaderBytes) {
        contents.damage = bytes.isEmpty() ? QString() : QStringLiteral("the header is cut short");
        return contents;
    }
    if (wordAt(bytes, 0) != kMagic)
        return {{}, 0, QStringLiteral("not a journal"), {}};
    if (wordAt(bytes, 4) != kVersion)
        return {{}, 0, QStringLiteral("version %1 is not %2").arg(wordAt(bytes, 4)).arg(kVersion), {}};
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
        const quint32 word = wordAt(bytes, at);
        const quint32 length = word & ~kContinues;
        const qsizetype start = at + kEntryHeaderBytes;
        if (length > quint64(bytes.size() - start)) {
            noteDamage("is cut short");
            continued = false;
            break;
        }
        if (length <= kMaxEntryBytes && Zlib::crc32(bytes.constData() + start, length) == wordAt(bytes, at + 4))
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
    const QFileInfo info(path_);
    if (!info.exists() && !info.isSymLink())
        return {};
    if (info.isSymLink() || !info.isFile())
        return {{}, 0, QStringLiteral("not a plain file"), {}};
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, 0, QStringLiteral("cannot be read"), {}};
    Contents contents = parse(file.read(kMaxFileBytes));
    if (file.size() > kMaxFileBytes && contents.damage.isEmpty())
        contents.damage = QStringLiteral("the journal is longer than it can be");
    return contents;
}

// A link or a folder at the path is taken away, never followed: the journal is a file of its own.
bool JournalFile::openForAppend() {
    const Contents contents = read();
    if (!Files::makeFolder(QFileInfo(path_).absolutePath()) || !dropOther())
        return false;
    file_.setFileName(path_);
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    // A file that is not ours, or of another version, starts afresh; damage after a valid prefix
    // is cut off.
    if (contents.validBytes < kHeaderBytes) {
        if (!file_.resize(0) || file_.write(header()) != kHeaderBytes)
            return false;
    } else if (!file_.resize(contents.validBytes)) {
        return false;
    }
    return file_.seek(file_.size());
}

bool JournalFile::dropOther() const {
    const QFileInfo info(path_);
    if (info.isSymLink())
        return QFile::remove(path_);
    return info.isFile() || !info.exists() || Files::remove(path_);
}

bool JournalFile::append(const QByteArray& payload) {
    waiting_.push_back(payload);
    return writeWaiting();
}

bool JournalFile::replace(std::vector<QByteArray> entries) {
    file_.close();
    waiting_.clear();
    replacement_ = std::move(entries);
    replacing_ = true;
    return writeWaiting();
}

std::size_t JournalFile::waiting() const {
    return waiting_.size() + (replacing_ ? replacement_.size() : 0);
}

bool JournalFile::writeWaiting() {
    if (replacing_ && !writeReplacement())
        return false;
    while (!waiting_.empty()) {
        if (!file_.isOpen() && !openForAppend()) {
            file_.close();
            return false;
        }
        if (!writeEntry(waiting_.front()))
            return false;
        waiting_.pop_front();
    }
    return true;
}

bool JournalFile::writeReplacement() {
    QByteArray bytes = header();
    for (const QByteArray& entry : replacement_)
        bytes += framed(entry);
    if (!dropOther() || !Files::write(path_, bytes))
        return false;
    replacement_.clear();
    replacing_ = false;
    return true;
}

bool JournalFile::writeEntry(const QByteArray& payload) {
    const QByteArray entry = framed(payload);
    const qint64 start = file_.pos();
    if (file_.write(entry) == entry.size())
        return true;
    // A part written entry would hide every later one: take it back.
    file_.resize(start);
    file_.seek(start);
    return false;
}

void JournalFile::remove() {
    file_.close();
    waiting_.clear();
    replacement_.clear();
    replacing_ = false;
    dropOther();
    Files::remove(path_);
}

} // namespace rt
