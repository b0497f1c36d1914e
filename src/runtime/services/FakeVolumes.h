#pragma once

#include "runtime/services/Volumes.h"

#include <map>

namespace rt {

// Volumes with a made-up amount of free space per folder, for tests. A folder inside a listed one
// answers as the innermost listed folder; anything else cannot be measured.
class FakeVolumes : public Volumes {
public:
    // Declares the bytes free for folder and everything below it.
    void set(const QString& folder, qint64 bytes);
    // The bytes declared for the innermost listed folder holding folder; none outside them all.
    std::optional<qint64> bytesFree(const QString& folder) const override;

private:
    std::map<QString, qint64> bytes_;
};

} // namespace rt
