#pragma once

#include "app/tools/AbstractTool.h"

namespace velmora::tools::selectiontool {

// The tool of the pan and zoom button. With it active a finger on the canvas pans it (the document
// container decides that by the tool's kind); the tool itself draws nothing and files nothing. The
// selection frame that moves, scales and rotates image objects is not part of it.
class SelectionTool : public AbstractTool {
public:
    // The class of the selection tool: kind "selection", layer type "ILayer".
    static ToolClass& type();

    SelectionTool(StoragePtr config, const rt::Record& custom);
};

} // namespace velmora::tools::selectiontool
