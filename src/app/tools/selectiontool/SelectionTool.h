#pragma once

#include "app/tools/AbstractTool.h"

namespace velmora::tools::selectiontool {

// The tool of the pan and zoom button. With it active a finger on the canvas pans it (the document
// container decides that by the tool's kind); the tool itself draws nothing and files nothing. While
// it is active a click on a placed picture selects it: the frame that moves, scales, rotates and
// deletes pictures lives with them (layers/vectorlayer/Selection).
class SelectionTool : public AbstractTool {
public:
    // The class of the selection tool: kind "selection", layer type "ILayer".
    static ToolClass& type();

    SelectionTool(StoragePtr config, const rt::Record& custom);
};

} // namespace velmora::tools::selectiontool
