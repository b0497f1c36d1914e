#pragma once

#include "app/history/ISnapshotStore.h"
#include "runtime/render/Raster.h"
#include "runtime/services/DurableBackgroundWrite.h"

#include <QSet>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace velmora::history {

// A painting's canvas snapshots, by name ("sc/" + id). A snapshot goes to a compressed texture
// file of that name in the temporary storage folder while its volume has room; otherwise up to
// three are held in memory, and a fourth pushes the oldest out (to its file if room has come back
// by then, or lost). Used from the interface thread.
//
// A snapshot is taken as the finger lifts, so its file is written off the interface thread:
//  1. saveEntry makes sure of the folder, turns the raster into texture bytes (the copy the
//     writer owns) and hands them to a thread of their own, which compresses them in bands and
//     creates and writes the file;
//  2. whatever needs the file next (getEntry, removeEntry, another save under the name, clearing
//     the folder) waits for that write first;
//  3. a write that fails on the way removes its file; the snapshot is then held in memory as one
//     without room is (read-only storage), found so at the next save or read of it.
// The CRC-32 of each file's texture bytes, as they were before compression, is known from its save
// (or, for an earlier run's, from the journal): a file whose bytes do not match reads back as none,
// as a missing one does. An uncompressed file of an earlier version holds those bytes as they are.
class SnapshotFiles : public ISnapshotStore {
public:
    static constexpr int kHeldEntries = 3;
    // The sub-folder of a storage folder that holds snapshot files.
    static inline const QString kFolder = QStringLiteral("sc");

    SnapshotFiles() = default;
    SnapshotFiles(const SnapshotFiles&) = delete;
    SnapshotFiles& operator=(const SnapshotFiles&) = delete;
    // Waits for the files still being written.
    ~SnapshotFiles() override;

    // Stores a copy of bitmap under name, on disk when there is enough space, otherwise in memory;
    // false when the snapshot folder could not be made.
    bool saveEntry(const rt::Raster& bitmap, const QString& name) override;
    // A new opaque raster with the snapshot's pixels, owned by the caller; null when the snapshot
    // is neither held nor readable from its file.
    std::shared_ptr<rt::Raster> getEntry(const QString& name) override;
    // Deletes one snapshot: a held one leaves memory, otherwise its file goes without waiting.
    void removeEntry(const QString& name) override;
    // Drops every held snapshot and deletes the snapshot files this or an earlier run may have
    // left in any storage folder it could have chosen, except those kept.
    void removeAllEntries() override;
    // Drops every held snapshot and deletes every file directly inside folder, ignoring failures.
    void removeEntries(const QString& folder);
    // Waits for every snapshot file still being written.
    void finishWrites();
    // The snapshot names ("sc/" + id) whose files removeAllEntries leaves: the journal's, which a
    // later run restores from.
    void keepFiles(QSet<QString> names) { kept_ = std::move(names); }
    // The CRC-32 of the texture bytes of the snapshot name as it was saved; none when it was not saved to a
    // file by this store and none was expected.
    std::optional<quint32> checksumOf(const QString& name) const;
    // The CRC-32 the texture bytes of the snapshot name must have: an earlier run saved it so.
    void expectChecksum(const QString& name, quint32 checksum) { checksums_[name] = checksum; }

private:
    struct Entry {
        QString name;
        std::shared_ptr<rt::Raster> bitmap;
    };
    bool startWrite(const rt::Raster& bitmap, const QString& name);
    void finishWrite(const QString& name);
    void settleWrites();
    void holdFile(const QString& name, const QByteArray& file);
    void hold(std::shared_ptr<rt::Raster> bitmap, const QString& name);
    void pushOutOldest();
    std::vector<Entry>::iterator find(const QString& name);

    std::vector<Entry> entryStack_;
    // Files being written, by snapshot name, with their bytes; destroying a write waits for it.
    struct Write {
        std::unique_ptr<rt::DurableBackgroundWrite> write;
        QByteArray file;
    };
    std::map<QString, Write> writes_;
    QSet<QString> kept_;
    std::map<QString, quint32> checksums_;
};

} // namespace velmora::history
