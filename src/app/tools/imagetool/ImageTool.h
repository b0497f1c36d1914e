#pragma once

#include "app/tools/AbstractTool.h"

namespace velmora::tools::imagetool {

// The type the "image" id selects. Placing a camera shot or a picture file as an object needs a
// vector layer, which this system does not have, so the tool draws nothing and files nothing.
class ImageTool : public AbstractTool {
public:
    // The class of the image tool: kind "image", layer type "ILayer".
    static ToolClass& type();

    ImageTool(StoragePtr config, const rt::Record& custom);
};

} // namespace velmora::tools::imagetool
