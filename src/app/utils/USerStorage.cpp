/*
 * Picks the folder for temporary files by comparing free space on two volumes, and keeps the
 * choice in a static field that the later space check measures.
 */
#include "app/utils/USerStorage.h"

#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"

#include <QDir>

namespace velmora::utils {

void USerStorage::init() {
    temp_storage_directory_ = chooseFolder();
}

QString USerStorage::chooseFolder() {
    const QString privateFolder = rt::Folders::storage();
    const QString documents = QDir(rt::Folders::documents()).filePath(kDocumentsFolder);
    // The empty path is tested first, so that no relative folder is made.
    if (rt::Folders::documents().isEmpty() || !rt::Files::makeFolder(documents))
        return privateFolder;
    const auto privateFree = rt::Files::bytesFree(privateFolder);
    const auto documentsFree = rt::Files::bytesFree(documents);
    // A private volume that cannot be measured is not known to be low, so it stays chosen.
    if (!privateFree || !documentsFree)
        return privateFolder;
    // With 300 MB free here and 2 GB in documents, documents wins; with 600 MB here the private
    // folder stays.
    const bool moreRoomThere = *documentsFree > *privateFree;
    return moreRoomThere && *privateFree < kLowPrivateSpace ? documents : privateFolder;
}

bool USerStorage::enoughSpace() {
    const auto free = rt::Files::bytesFree(temp_storage_directory_);
    return free && *free > kEnoughSpace;
}

} // namespace velmora::utils
