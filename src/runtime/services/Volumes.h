#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace rt {

// Free space of the volume a folder lies on. The real answer comes from QStorageInfo; a test puts
// a FakeVolumes in place with setCurrent.
class Volumes {
public:
    virtual ~Volumes() = default;

    // Bytes free for the application on the volume of folder; none when it cannot be measured.
    virtual std::optional<qint64> bytesFree(const QString& folder) const;

    // The volumes in use (the real ones unless a test replaced them).
    static const Volumes& current();
    // Replaces the volumes in use; null restores the real ones.
    static void setCurrent(std::shared_ptr<const Volumes> volumes);
};

} // namespace rt
