#include "runtime/services/Volumes.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace rt {

namespace {

std::shared_ptr<const Volumes>& installed() {
    static std::shared_ptr<const Volumes> volumes = std::make_shared<Volumes>();
    return volumes;
}

} // namespace

// A folder that does not exist yet (storage before the first start) lies on the volume of its
// nearest existing parent.
std::optional<qint64> Volumes::bytesFree(const QString& folder) const {
    if (folder.isEmpty())
        return std::nullopt;
    QFileInfo existing(folder);
    while (!existing.exists() && !existing.isRoot() && existing.absolutePath() != existing.absoluteFilePath())
        existing.setFile(existing.absolutePath());
    const QStorageInfo info(existing.absoluteFilePath());
    if (!info.isValid() || !info.isReady())
        return std::nullopt;
    return info.bytesAvailable();
}

const Volumes& Volumes::current() {
    return *installed();
}

void Volumes::setCurrent(std::shared_ptr<const Volumes> volumes) {
    // The former object may be destroyed here, so a reference taken from current() must not be
    // kept across this call.
    installed() = volumes ? std::move(volumes) : std::make_shared<Volumes>();
}

} // namespace rt
