/*
 * Adapts the class-wide snapshot functions to the ISnapshotStore interface, with both routes
 * ending at the current painting's files.
 */
#include "app/history/BitmapEntryManager.h"

#include "app/history/Painting.h"

namespace velmora::history {

namespace {

// Holds no painting of its own: the current one is looked up on each call, so a store made earlier
// follows a change of painting.
class CurrentFiles : public ISnapshotStore {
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

} // namespace

std::shared_ptr<ISnapshotStore> BitmapEntryManager::store() {
    return std::make_shared<CurrentFiles>();
}

SnapshotFiles& BitmapEntryManager::files() {
    return Painting::current().snapshotFiles();
}

} // namespace velmora::history
