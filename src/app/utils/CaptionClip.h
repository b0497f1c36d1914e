#pragma once

#include "runtime/display/Clip.h"

#include <memory>

namespace velmora::utils {

// A clip of the publishing art that plays by itself with one of its labels bound to the language
// files; presses go through it to what lies beneath.
class CaptionClip : public rt::Clip {
protected:
    CaptionClip();
    // Binds the label called name to the language key; call it once the frames are added.
    void bindCaption(const QString& name, const QString& key);
};

} // namespace velmora::utils
