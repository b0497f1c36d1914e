#pragma once

namespace velmora::export_ {

// What the user sees after a picture went to the gallery, or failed to: the saved notice naming
// the folder, or why it failed (no room, or a folder that cannot be written).
class GalleryNotice {
public:
    static void tell(bool saved);
};

} // namespace velmora::export_
