/*
 * Stores rasters by name, as files written in the background or, when the volume is short of room,
 * as clones in a small queue in memory. saveEntry picks the way; getEntry and removeEntry look in
 * the queue first, then wait for a pending write of that name before they touch its file. The
 * queue, the pending writes and the kept names are class-wide, so the objects that store() hands
 * out only forward to them.
 */
#include "app/history/BitmapEntryManager.h"

#include "app/controller/USerStorage.h"
#include "app/utils/TextureUtils.h"
#include "runtime/services/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace velmora::history {

namespace {

using controller::USerStorage;
using utils::TextureUtils;

// The time machine's side of the store; the state stays class-wide in BitmapEntryManager.
class SharedStore : public ISnapshotStore {
public:
    bool saveEntry(const rt::Raster& bitmap, const QString& name) override {
        return BitmapEntryManager::saveEntry(bitmap, name);
    }
    std::shared_ptr<rt::Raster> getEntry(const QString& name) override {
        return BitmapEntryManager::getEntry(name);
    }
    void removeEntry(const QString& name) override { BitmapEntryManager::removeEntry(name); }
    void removeAllEntries() override { BitmapEntryManager::removeAllEntries(); }
};

// An empty folder gives an empty result, which the sweep skips; joined to the sub-folder it would
// name a path relative to the working directory.
QString snapshotFolderIn(const QString& folder) {
    return folder.isEmpty() ? QString() : QDir(folder).filePath(BitmapEntryManager::kFolder);
}

} // namespace

bool BitmapEntryManager::saveEntry(const rt::Raster& bitmap, const QString& name) {
    if (bitmap.disposed() || name.isEmpty())
        return false;
    if (USerStorage::enoughSpace())
        return startWrite(bitmap, name);
    hold(bitmap, name);
    return true;
}

void BitmapEntryManager::finishWrites() {
    writes_.clear();
}

bool BitmapEntryManager::startWrite(const rt::Raster& bitmap, const QString& name) {
    // emplace leaves an existing key alone, so an earlier write under this name has to be gone
    // before the new one can be listed.
    finishWrite(name);
    auto write = TextureUtils::startSaveTexture(bitmap, name);
    if (!write)
        return false;
    writes_.emplace(name, std::move(write));
    return true;
}

void BitmapEntryManager::finishWrite(const QString& name) {
    const auto pending = writes_.find(name);
    if (pending != writes_.end())
        writes_.erase(pending);
}

std::shared_ptr<rt::Raster> BitmapEntryManager::getEntry(const QString& name) {
    const auto held = find(name);
    if (held != entryStack_.end())
        return held->bitmap->clone();
    finishWrite(name);
    const QString& folder = USerStorage::tempStorageDirectory();
    if (folder.isEmpty())
        return nullptr;
    return TextureUtils::getTexture(name, folder, false, QString());
}

void BitmapEntryManager::removeEntry(const QString& name) {
    const auto held = find(name);
    if (held != entryStack_.end()) {
        entryStack_.erase(held);
        return;
    }
    finishWrite(name);
    TextureUtils::removeTemporaryTexture(name);
}

void BitmapEntryManager::removeEntries(const QString& folder) {
    entryStack_.clear();
    finishWrites();
    if (!folder.isEmpty())
        TextureUtils::removeTemporaryTextures(folder);
}

void BitmapEntryManager::removeAllEntries() {
    // The documents folder itself belongs to the user: only our own sub-folder of it is cleared.
    const QString documents = rt::Folders::documents();
    const QString ownDocuments =
        documents.isEmpty() ? QString() : QDir(documents).filePath(USerStorage::kDocumentsFolder);
    // Kept names carry the sub-folder but the sweep compares bare file names: "sc/ab1cd" becomes
    // "ab1cd".
    QSet<QString> keptFiles;
    for (const QString& name : kept_)
        keptFiles.insert(QFileInfo(name).fileName());
    entryStack_.clear();
    // Pending writes end before the sweep; otherwise a thread could create its file after the
    // folder was cleared.
    finishWrites();
    for (const QString& folder : {USerStorage::tempStorageDirectory(), rt::Folders::storage(), ownDocuments})
        if (const QString snapshots = snapshotFolderIn(folder); !snapshots.isEmpty())
            TextureUtils::removeTemporaryTextures(snapshots, keptFiles);
}

std::shared_ptr<ISnapshotStore> BitmapEntryManager::store() {
    return std::make_shared<SharedStore>();
}

void BitmapEntryManager::hold(const rt::Raster& bitmap, const QString& name) {
    // Checked before the push, so the queue never exceeds kHeldEntries: with three held, the
    // oldest leaves and the new one becomes the third.
    if (entryStack_.size() >= std::size_t(kHeldEntries))
        pushOutOldest();
    entryStack_.push_back({name, bitmap.clone()});
}

// Needs a non-empty queue. The copied Entry shares the raster, which therefore outlives the erase
// below.
void BitmapEntryManager::pushOutOldest() {
    const Entry oldest = entryStack_.front();
    entryStack_.erase(entryStack_.begin());
    // Without room even now the snapshot is lost; the time machine falls back to an earlier one.
    if (USerStorage::enoughSpace())
        startWrite(*oldest.bitmap, oldest.name);
}

std::vector<BitmapEntryManager::Entry>::iterator BitmapEntryManager::find(const QString& name) {
    return std::find_if(entryStack_.begin(), entryStack_.end(),
                        [&](const Entry& entry) { return entry.name == name; });
}

} // namespace velmora::history
