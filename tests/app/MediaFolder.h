#pragma once

#include "runtime/services/Folders.h"

namespace velmora::testing {

// Points the application folder at the built media for the lifetime of the object, leaving the
// other folders as they are, and restores the folders before it afterwards.
class MediaFolder {
public:
    MediaFolder() : saved_(rt::Folders::paths()) {
        rt::Folders::Paths paths = saved_;
        paths.application = QStringLiteral(VELMORA_MEDIA_DIR);
        rt::Folders::setPaths(paths);
    }
    ~MediaFolder() { rt::Folders::setPaths(saved_); }
    MediaFolder(const MediaFolder&) = delete;
    MediaFolder& operator=(const MediaFolder&) = delete;

private:
    rt::Folders::Paths saved_;
};

} // namespace velmora::testing
