#pragma once

#include "app/tools/ITool.h"
#include "runtime/core/Record.h"
#include "runtime/core/Value.h"

namespace velmora::tools::brushtool {

// A tool that paints with stamps of a brush tip: the brush and, through it, the eraser.
class IBrushTool : public virtual ITool {
public:
    // Always none: the tip is reached through the class-wide cache, never through a tool.
    virtual rt::Value brush() const = 0;
    // The transform record of the tip; nothing fills it, so it stays empty.
    virtual const rt::Record& brushTransform() const = 0;
};

} // namespace velmora::tools::brushtool
