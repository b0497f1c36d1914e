#pragma once

#include "app/tools/ITool.h"

namespace velmora::tools::penciltool {

// A tool that draws a plain polyline following its own touch point.
class IPencilTool : public virtual ITool {};

} // namespace velmora::tools::penciltool
