#pragma once

#include "runtime/render/Raster.h"

#include <QString>
#include <memory>

namespace velmora::history {

// Where the time machine keeps its raster snapshots, by name ("sc/" + id).
class ISnapshotStore {
public:
    virtual ~ISnapshotStore() = default;

    // The name a snapshot of the time line is stored under.
    static QString snapshotName(const QString& id) { return QStringLiteral("sc/") + id; }

    // Stores a copy of bitmap under name; false when nothing was stored.
    virtual bool saveEntry(const rt::Raster& bitmap, const QString& name) = 0;
    // A new raster with the stored pixels, owned by the caller; null when it cannot be had.
    virtual std::shared_ptr<rt::Raster> getEntry(const QString& name) = 0;
    // Deletes one snapshot; a name that is not stored is ignored.
    virtual void removeEntry(const QString& name) = 0;
    // Drops every held snapshot and deletes the snapshot files of every storage folder, ignoring
    // failures.
    virtual void removeAllEntries() = 0;
};

} // namespace velmora::history
