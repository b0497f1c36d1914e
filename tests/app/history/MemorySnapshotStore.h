#pragma once

#include "app/history/ISnapshotStore.h"

#include <QStringList>
#include <map>

namespace velmora::testing {

// Snapshots held in memory, with a log of what was asked ("save sc/..", "get
// ..", "remove .."). With `refuseSaves` every save fails; `lose(name)` makes a
// stored one unreadable.
class MemorySnapshotStore : public history::ISnapshotStore {
public:
    bool saveEntry(const rt::Raster& bitmap, const QString& name) override {
        log.append(QStringLiteral("save ") + name);
        if (refuseSaves)
            return false;
        held[name] = bitmap.clone();
        return true;
    }
    std::shared_ptr<rt::Raster> getEntry(const QString& name) override {
        log.append(QStringLiteral("get ") + name);
        auto it = held.find(name);
        return it == held.end() ? nullptr : it->second->clone();
    }
    void removeEntry(const QString& name) override {
        log.append(QStringLiteral("remove ") + name);
        held.erase(name);
    }
    void removeAllEntries() override {
        log.append(QStringLiteral("remove all"));
        held.clear();
    }
    void lose(const QString& name) { held.erase(name); }

    std::map<QString, std::shared_ptr<rt::Raster>> held;
    QStringList log;
    bool refuseSaves = false;
};

} // namespace velmora::testing
