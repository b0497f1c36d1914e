#pragma once

#include "app/history/SnapshotFiles.h"

namespace velmora::history {

// The snapshot files of the current painting, reached class-wide: every call goes to
// Painting::current().snapshotFiles(), whose header describes the rules.
class BitmapEntryManager {
public:
    static constexpr int kHeldEntries = SnapshotFiles::kHeldEntries;
    static inline const QString& kFolder = SnapshotFiles::kFolder;

    static bool saveEntry(const rt::Raster& bitmap, const QString& name) { return files().saveEntry(bitmap, name); }
    static std::shared_ptr<rt::Raster> getEntry(const QString& name) { return files().getEntry(name); }
    static void removeEntry(const QString& name) { files().removeEntry(name); }
    static void removeEntries(const QString& folder) { files().removeEntries(folder); }
    static void removeAllEntries() { files().removeAllEntries(); }
    static void finishWrites() { files().finishWrites(); }
    static void keepFiles(QSet<QString> names) { files().keepFiles(std::move(names)); }
    // A store for a time machine that reaches the current painting's files whenever it is used.
    static std::shared_ptr<ISnapshotStore> store();

private:
    static SnapshotFiles& files();
};

} // namespace velmora::history
