#pragma once

#include "app/utils/USerStorage.h"
#include "app/history/BitmapEntryManager.h"
#include "app/history/NewTimeMachine.h"
#include "runtime/services/Files.h"
#include "support/FakeSpace.h"

#include <QString>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace velmora::testing {

// Where the snapshots of a painting end up: the free space the storage folder reports, and whether
// one snapshot file is deleted before the history is walked.
struct SnapshotStorage {
    const char* what;
    qint64 bytesFree;
    bool deleteOneFile;
};

inline void PrintTo(const SnapshotStorage& storage, std::ostream* os) {
    *os << storage.what;
}

// On disk, in memory while space is short (some pushed out and lost), and on disk with a file gone.
inline constexpr std::array<SnapshotStorage, 3> kSnapshotStorages{{
    {"OnDisk", 600'000'000, false},
    {"InMemoryWhileSpaceIsShort", 1'000'000, false},
    {"OneFileDeleted", 600'000'000, true},
}};

// The test name of a storage case.
inline std::string snapshotStorageName(const ::testing::TestParamInfo<SnapshotStorage>& info) {
    return info.param.what;
}

// Makes the storage folder report the case's free space; rt::Volumes::setCurrent(nullptr) undoes it.
inline void useSnapshotStorage(const SnapshotStorage& storage, const QString& storageFolder) {
    fakeBytesFree(storageFolder, storage.bytesFree);
}

// After the painting: every snapshot but the base has its file when space is plenty and none has
// one while it is short; then deletes the middle snapshot's file if the case asks for it.
inline void checkSnapshotFiles(const SnapshotStorage& storage, const QString& storageFolder) {
    history::BitmapEntryManager::finishWrites();
    const auto snapshots = history::NewTimeMachine::snapshots();
    const QStringList files = rt::Files::list(storageFolder + "/sc");
    EXPECT_EQ(files.size(), storage.bytesFree > utils::USerStorage::kEnoughSpace
                                ? qsizetype(snapshots.size() - 1)
                                : 0);
    if (storage.deleteOneFile) {
        ASSERT_TRUE(rt::Files::remove(storageFolder + "/sc/" + snapshots[snapshots.size() / 2].id));
    }
}

} // namespace velmora::testing
