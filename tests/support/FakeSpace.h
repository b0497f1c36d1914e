#pragma once

#include "runtime/services/FakeVolumes.h"

#include <QString>
#include <memory>

// Puts fake volumes in place under which `folder` has `bytes` free and no other folder can be
// measured; rt::Volumes::setCurrent(nullptr) puts the real volumes back.
inline void fakeBytesFree(const QString& folder, qint64 bytes) {
    auto volumes = std::make_shared<rt::FakeVolumes>();
    volumes->set(folder, bytes);
    rt::Volumes::setCurrent(volumes);
}
