#pragma once

#include "app/tools/ITool.h"

namespace velmora::tools::texttool {

// A tool that places typed text on the canvas.
class ITextTool : public virtual ITool {};

} // namespace velmora::tools::texttool
