#pragma once

#include "app/tools/ITool.h"

namespace velmora::tools::materialtool {

// A tool that paints with a procedural material.
class IMaterialTool : public virtual ITool {};

} // namespace velmora::tools::materialtool
