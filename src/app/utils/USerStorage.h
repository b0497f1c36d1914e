#pragma once

#include <QString>
#include <cstdint>

namespace velmora::utils {

// Chooses the folder for temporary files (the history snapshots) once per run: the private storage
// folder, unless its volume runs low and the documents volume has more room, in which case the
// sub-folder "fresko" of the documents folder.
class USerStorage {
public:
    static constexpr std::int64_t kLowPrivateSpace = 512'000'000;
    static constexpr std::int64_t kEnoughSpace = 20'000'000;
    static inline const QString kDocumentsFolder = QStringLiteral("fresko");

    // Chooses the folder; the controller calls it once at start-up. Failures keep the private folder.
    static void init();
    // The chosen folder; empty before init().
    static const QString& tempStorageDirectory() { return temp_storage_directory_; }
    // True when the chosen folder's volume has more than 20,000,000 bytes free; needs init().
    static bool enoughSpace();

    // For tests: no folder chosen.
    static void reset() { temp_storage_directory_.clear(); }

private:
    static QString chooseFolder();

    static inline QString temp_storage_directory_;
};

} // namespace velmora::utils
