/*
 * Reads and extends a file of checksummed entries. parse walks the bytes from the header and stops
 * at the first entry that does not hold, giving the entries before it and the length of that valid
 * prefix. The first append opens the file and uses that length to cut off the rest; the file then
 * stays open, so later appends only write at its end. remove closes it, which sends the next
 * append through the opening again.
 */
#include "runtime/services/JournalFile.h"

#include "runtime/services/Files.h"

#include <QFileInfo>
#include <QtEndian>
#include <zlib.h>

namespace rt {

namespace {

quint32 checksum(const char* data, qsizetype size) {
    return quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data), uInt(size)));
}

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

} // namespace

JournalFile::JournalFile(QString path) : path_(std::move(path)) {}

JournalFile::~JournalFile() = default;

JournalFile::Contents JournalFile::parse(const QByteArray& bytes) {
    Contents contents;
    // Empty bytes are a journal without entries, not damage; one to seven bytes are a broken
    // header. Either way validBytes stays 0, which makes openForAppend write a new header.
    if (bytes.size() < kHeaderBytes) {
        contents.damage = bytes.isEmpty() ? QString() : QStringLiteral("the header is cut short");
        return contents;
    }
    if (wordAt(bytes, 0) != kMagic)
        return {{}, 0, QStringLiteral("not a journal")};
    if (wordAt(bytes, 4) != kVersion)
        return {{}, 0, QStringLiteral("version %1 is not %2").arg(wordAt(bytes, 4)).arg(kVersion)};
    qsizetype at = kHeaderBytes;
    while (at < bytes.size()) {
        if (bytes.size() - at < kEntryHeaderBytes) {
            contents.damage = QStringLiteral("entry %1 is cut short").arg(contents.entries.size());
            break;
        }
        const quint32 length = wordAt(bytes, at);
        const qsizetype start = at + kEntryHeaderBytes;
        // The length comes from the file, so it is checked before any payload byte is touched. In
        // a file of 30 bytes with an entry at 8, the payload starts at 16 and 14 bytes are left,
        // so a length of 15 is damage. The check above keeps the difference from going negative in
        // the cast.
        if (length > kMaxEntryBytes || length > quint64(bytes.size() - start)) {
            contents.damage = QStringLiteral("entry %1 is cut short").arg(contents.entries.size());
            break;
        }
        if (checksum(bytes.constData() + start, length) != wordAt(bytes, at + 4)) {
            contents.damage = QStringLiteral("entry %1 fails its checksum").arg(contents.entries.size());
            break;
        }
        contents.entries.push_back(bytes.mid(start, length));
        at = start + length;
    }
    // at moves only past entries whose checksum matched, so after a break it is where the bad
    // entry begins. A header and one payload of 5 bytes give 8 + 8 + 5 = 21.
    contents.validBytes = at;
    return contents;
}

JournalFile::Contents JournalFile::read() const {
    const auto bytes = Files::read(path_);
    return bytes ? parse(*bytes) : Contents{};
}

bool JournalFile::openForAppend() {
    const Contents contents = read();
    if (!Files::makeFolder(QFileInfo(path_).absolutePath()))
        return false;
    file_.setFileName(path_);
    // ReadWrite keeps the existing content, where WriteOnly alone would empty the file. Unbuffered
    // leaves no bytes waiting in QFile that a kill would lose.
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
    // The file opens at position 0, so without this the next entry would overwrite the header.
    return file_.seek(file_.size());
}

bool JournalFile::append(const QByteArray& payload) {
    if (!file_.isOpen() && !openForAppend()) {
        // The opening can fail with the file already open. Closing it makes the next append
        // prepare the file again instead of writing to one that is half prepared.
        file_.close();
        return false;
    }
    QByteArray entry;
    entry.reserve(kEntryHeaderBytes + payload.size());
    putWord(entry, quint32(payload.size()));
    putWord(entry, checksum(payload.constData(), payload.size()));
    entry.append(payload);
    const qint64 start = file_.pos();
    if (file_.write(entry) == entry.size())
        return true;
    // A part written entry would hide every later one: take it back.
    file_.resize(start);
    // The next append takes its start from this position, so it must be the restored end.
    file_.seek(start);
    return false;
}

void JournalFile::remove() {
    file_.close();
    Files::remove(path_);
}

} // namespace rt
