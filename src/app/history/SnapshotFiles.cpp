/*
 * Stores canvas snapshots by name, in files written in the background or, failing that, in a short
 * list in memory. saveEntry() encodes the bitmap and starts a write; the bytes stay in writes_
 * until the outcome is known, and the checksum stays in checksums_ for reading the file later.
 * getEntry() looks at a pending write first, then at entryStack_, then at the file. A failed write
 * found by settleWrites() or getEntry() is decoded back into entryStack_, whose oldest entry is
 * pushed out when the list is full.
 */
#include "app/history/SnapshotFiles.h"

#include "app/utils/USerStorage.h"
#include "app/utils/TextureUtils.h"
#include "runtime/codecs/Zlib.h"
#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace velmora::history {

namespace {

using utils::USerStorage;
using utils::TextureUtils;

QString snapshotFolderIn(const QString& folder) {
    return folder.isEmpty() ? QString() : QDir(folder).filePath(SnapshotFiles::kFolder);
}

} // namespace

SnapshotFiles::~SnapshotFiles() {
    finishWrites();
}

bool SnapshotFiles::saveEntry(const rt::Raster& bitmap, const QString& name) {
    if (bitmap.disposed() || name.isEmpty())
        return false;
    // Settled before the lookup below: an older write of this name that failed may enter the list
    // here, and must then be erased as outdated.
    settleWrites();
    // A name saved again stands for the new canvas only.
    if (const auto held = find(name); held != entryStack_.end())
        entryStack_.erase(held);
    if (USerStorage::enoughSpace())
        return startWrite(bitmap, name);
    // A clone, because the caller's canvas may change after this while the snapshot must not.
    hold(bitmap.clone(), name);
    return true;
}

void SnapshotFiles::finishWrites() {
    writes_.clear();
}

bool SnapshotFiles::startWrite(const rt::Raster& bitmap, const QString& name) {
    // The emplace() below does nothing for a name already in writes_, so the older write has to be
    // out first.
    finishWrite(name);
    QByteArray file = TextureUtils::encode(bitmap);
    const quint32 checksum = rt::Zlib::crc32(file.constData(), file.size());
    // The bytes stay shared with the writer, not copied, until the write is known to have worked.
    auto write = TextureUtils::startSaveTexture(file, name);
    if (!write)
        return false;
    checksums_[name] = checksum;
    writes_.emplace(name, Write{std::move(write), std::move(file)});
    return true;
}

// Writes that are done let go of their bytes; a snapshot whose file could not be written (read-only
// storage) is held in memory instead, so that it is not rebuilt from strokes every time.
void SnapshotFiles::settleWrites() {
    // Collected first, because holdFile() can push an older entry out to a file and so change
    // writes_ while the loop walks it.
    std::vector<std::pair<QString, QByteArray>> failed;
    for (auto write = writes_.begin(); write != writes_.end();) {
        if (!write->second.write->done()) {
            ++write;
            continue;
        }
        if (!write->second.write->finish())
            failed.emplace_back(write->first, std::move(write->second.file));
        write = writes_.erase(write);
    }
    for (const auto& [name, file] : failed)
        holdFile(name, file);
}

void SnapshotFiles::holdFile(const QString& name, const QByteArray& file) {
    // No good file stands behind the name now, so its checksum goes and getEntry() will not read
    // one.
    checksums_.erase(name);
    if (auto bitmap = TextureUtils::decode(file, false))
        hold(std::move(bitmap), name);
}

std::optional<quint32> SnapshotFiles::checksumOf(const QString& name) const {
    const auto known = checksums_.find(name);
    return known == checksums_.end() ? std::nullopt : std::optional<quint32>(known->second);
}

void SnapshotFiles::finishWrite(const QString& name) {
    const auto pending = writes_.find(name);
    if (pending != writes_.end())
        writes_.erase(pending);
}

std::shared_ptr<rt::Raster> SnapshotFiles::getEntry(const QString& name) {
    if (const auto pending = writes_.find(name); pending != writes_.end()) {
        Write write = std::move(pending->second);
        // Taken out before holdFile() runs, since that may itself add to writes_.
        writes_.erase(pending);
        if (!write.write->finish())
            holdFile(name, write.file);
    }
    const auto held = find(name);
    if (held != entryStack_.end())
        return held->bitmap->clone();
    const QString& folder = USerStorage::tempStorageDirectory();
    const auto checksum = checksumOf(name);
    // Without a checksum the file could not be verified, so it counts as no snapshot.
    if (folder.isEmpty() || !checksum)
        return nullptr;
    const auto file = rt::Files::read(QDir(folder).filePath(name));
    return file ? TextureUtils::decodeSnapshot(*file, *checksum) : nullptr;
}

void SnapshotFiles::removeEntry(const QString& name) {
    const auto held = find(name);
    if (held != entryStack_.end()) {
        entryStack_.erase(held);
        return;
    }
    // The write goes before the file, as one still running could bring the file back.
    finishWrite(name);
    checksums_.erase(name);
    TextureUtils::removeTemporaryTexture(name);
}

void SnapshotFiles::removeEntries(const QString& folder) {
    entryStack_.clear();
    finishWrites();
    checksums_.clear();
    if (!folder.isEmpty())
        TextureUtils::removeTemporaryTextures(folder);
}

void SnapshotFiles::removeAllEntries() {
    // The documents folder itself belongs to the user: only our own sub-folder of it is cleared.
    const QString documents = rt::Folders::documents();
    const QString ownDocuments =
        documents.isEmpty() ? QString() : QDir(documents).filePath(USerStorage::kDocumentsFolder);
    QSet<QString> keptFiles;
    // Reduces each kept name to its bare file name for the sweep below: sc/7 becomes 7.
    for (const QString& name : kept_)
        keptFiles.insert(QFileInfo(name).fileName());
    entryStack_.clear();
    finishWrites();
    // Files that are spared keep their checksums, without which getEntry() would not read them.
    std::erase_if(checksums_, [this](const auto& item) { return !kept_.contains(item.first); });
    for (const QString& folder : {USerStorage::tempStorageDirectory(), rt::Folders::storage(), ownDocuments})
        if (const QString snapshots = snapshotFolderIn(folder); !snapshots.isEmpty())
            TextureUtils::removeTemporaryTextures(snapshots, keptFiles);
}

void SnapshotFiles::hold(std::shared_ptr<rt::Raster> bitmap, const QString& name) {
    // Room is made before adding, so a full list stays at kHeldEntries. New entries go to the
    // back, which leaves the oldest in front.
    if (entryStack_.size() >= std::size_t(kHeldEntries))
        pushOutOldest();
    entryStack_.push_back({name, std::move(bitmap)});
}

void SnapshotFiles::pushOutOldest() {
    // A copy, as the erase below would leave a reference pointing at another entry; its shared
    // pointer keeps the bitmap alive for the write.
    const Entry oldest = entryStack_.front();
    entryStack_.erase(entryStack_.begin());
    // Without room even now the snapshot is lost; the time machine falls back to an earlier one.
    if (USerStorage::enoughSpace())
        startWrite(*oldest.bitmap, oldest.name);
}

std::vector<SnapshotFiles::Entry>::iterator SnapshotFiles::find(const QString& name) {
    return std::find_if(entryStack_.begin(), entryStack_.end(),
                        [&](const Entry& entry) { return entry.name == name; });
}

} // namespace velmora::history
