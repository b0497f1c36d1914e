/*
 * Measures free space through QStorageInfo and holds the one process-wide object that current()
 * hands out and setCurrent() swaps.
 */
#include "runtime/services/Volumes.h"

#include <QStorageInfo>

namespace rt {

namespace {

std::shared_ptr<const Volumes>& installed() {
    static std::shared_ptr<const Volumes> volumes = std::make_shared<Volumes>();
    return volumes;
}

} // namespace

std::optional<qint64> Volumes::bytesFree(const QString& folder) const {
    const QStorageInfo info(folder);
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
