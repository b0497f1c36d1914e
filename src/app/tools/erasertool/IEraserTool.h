#pragma once

#include "app/tools/ITool.h"
#include "runtime/core/Value.h"

namespace velmora::tools::erasertool {

// A tool that paints the canvas back to white with a brush tip.
class IEraserTool : public virtual ITool {
public:
    // Always none.
    virtual rt::Value eraser() const = 0;
};

} // namespace velmora::tools::erasertool
