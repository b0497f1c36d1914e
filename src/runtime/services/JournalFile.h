#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>

namespace rt {

// An append-only file of entries that survives the process being killed at any moment. Layout,
// integers unsigned 32-bit and most significant byte first:
//   header: magic "VJNL", version
//   entries: payload length, CRC-32 of the payload, payload
// Each entry is handed to the system in one write before append returns, so a kill loses at most
// the entry being written; reading stops at the first entry that is short or fails its checksum.
class JournalFile {
public:
    static constexpr quint32 kMagic = 0x564A4E4C;
    static constexpr quint32 kVersion = 1;
    static constexpr qsizetype kHeaderBytes = 8;
    static constexpr qsizetype kEntryHeaderBytes = 8;
    // No entry of ours comes near this; a larger length is damage.
    static constexpr quint32 kMaxEntryBytes = 64u << 20;

    // What a journal's bytes hold: the entries of its valid prefix, how many bytes that prefix takes,
    // and, when bytes were dropped after it, why.
    struct Contents {
        std::vector<QByteArray> entries;
        qsizetype validBytes = 0;
        QString damage;
    };

    explicit JournalFile(QString path);
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    const QString& path() const { return path_; }
    // The entries of the file at path; a missing file holds none and no damage.
    Contents read() const;
    // Appends one entry. The first append of a run cuts off whatever follows the valid prefix (or
    // starts the file afresh when its header is not ours), so that new entries are never hidden
    // behind damage. False when the entry could not be written whole.
    bool append(const QByteArray& payload);
    // Closes and deletes the file; the next append starts a new one.
    void remove();

    // The entries of a journal's bytes.
    static Contents parse(const QByteArray& bytes);

private:
    bool openForAppend();

    QString path_;
    QFile file_;
};

} // namespace rt
