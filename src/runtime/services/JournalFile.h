#pragma once

#include <QByteArray>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace rt {

class BackgroundSync;
class FileLayer;

// An append-only file of entries that survives the process being killed at any moment. Layout,
// integers unsigned 32-bit and most significant byte first:
//   header: magic "VJNL", version
//   pieces: length (the top bit set when the entry goes on in the next piece), CRC-32 of the
//           piece's bytes, the bytes
// An entry is one piece or more, so that no piece is longer than a reader takes. Each entry is
// handed to the system in one write before append returns, so a kill loses at most the entry
// being written, and a thread of its own syncs the appends in groups, so a power loss takes at most
// about the last BackgroundSync::kInterval of them. An entry that cannot be written (a full disk)
// waits in memory with every later one until writing works again, so the file never skips an entry.
// A compaction rewrites the file on the sync's thread, so that the appending thread never waits for it:
//  1. holding the appends' lock, it reads the file, and every later append is copied in memory too;
//  2. it writes what is kept beside the file and syncs that, while appends go on to the old file;
//  3. holding the lock again, it adds the copied appends and renames the new file into place;
//  4. it syncs the folder, and then the sync that the copied appends asked for follows.
// A kill leaves the old file or the new one, each with every entry appended; as no sync of the old
// file runs meanwhile, a power loss takes no entry that a sync had made durable. A rewrite that
// fails leaves the old file as it was.
// Every file operation goes through FileLayer.
class JournalFile {
public:
    static constexpr quint32 kMagic = 0x564A4E4C;
    static constexpr quint32 kVersion = 1;
    static constexpr qsizetype kHeaderBytes = 8;
    static constexpr qsizetype kEntryHeaderBytes = 8;
    // The longest piece; a longer length is damage.
    static constexpr quint32 kMaxEntryBytes = 64u << 20;
    // The length bit of a piece that the next one continues.
    static constexpr quint32 kContinues = 0x80000000u;
    // The most a journal file is read of; the rest is damage.
    static constexpr qint64 kMaxFileBytes = qint64(1) << 31;

    // What a journal's bytes hold: the entries of its valid prefix, how many bytes that prefix takes,
    // and, when bytes were dropped after it, why, with the whole entries found after that damage.
    struct Contents {
        std::vector<QByteArray> entries;
        qsizetype validBytes = 0;
        QString damage;
        std::vector<QByteArray> later;
    };

    // What a compaction keeps of a file's contents, or none to leave the file as it is.
    using Reduction = std::function<std::optional<std::vector<QByteArray>>(const Contents&)>;

    explicit JournalFile(QString path);
    // Waits for the compaction in flight and the last sync.
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    const QString& path() const { return path_; }
    // The entries of the file at path; a missing file holds none and no damage, and so does a link
    // or anything else that is not a plain file.
    Contents read() const;
    // Appends one entry after those still waiting. The first append of a run cuts off whatever
    // follows the valid prefix (or starts the file afresh when its header is not ours), so that new
    // entries are never hidden behind damage; replace() first keeps the later entries. False while
    // an entry is waiting, this one included.
    bool append(const QByteArray& payload);
    // Replaces the file, and whatever waits, with one holding entries, written beside it and renamed into place, so that
    // a kill leaves the old file or the new one. When that cannot be done now, the entries wait as
    // appended ones do and the old file stays. False while they wait.
    bool replace(std::vector<QByteArray> entries);
    // Rewrites the file, on the sync's thread, with what reduce keeps of its contents then, followed
    // by the entries appended meanwhile; returns at once. reduce runs on that thread. Nothing is done
    // while entries wait to be written.
    void compact(Reduction reduce);
    // Waits until the compaction in flight is in place and what was appended is synced.
    void settle();
    // How many entries wait to be written.
    std::size_t waiting() const;
    // Closes and deletes the file and forgets what waits; the next append starts a new one.
    void remove();

    // The entries of a journal's bytes.
    static Contents parse(const QByteArray& bytes);

private:
    bool prepare();
    bool writeWaiting();
    bool writeReplacement();
    void rewrite(FileLayer& layer, const Reduction& reduce);
    QString asidePath() const;
    BackgroundSync& syncer();

    QString path_;
    // Whether the file is ready for appends: its damage cut off, or started afresh.
    bool prepared_ = false;
    std::unique_ptr<BackgroundSync> sync_;
    std::deque<QByteArray> waiting_;
    std::vector<QByteArray> replacement_;
    bool replacing_ = false;
    // Taken by every append and by the compaction's read and rename.
    std::mutex mutex_;
    // Whether a compaction copies the appends, and their framed bytes since it read the file.
    bool copying_ = false;
    QByteArray copied_;
};

} // namespace rt
