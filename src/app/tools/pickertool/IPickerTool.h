#pragma once

#include "app/tools/ITool.h"

namespace velmora::tools::pickertool {

// A tool that takes the colour under the finger as the current colour.
class IPickerTool : public virtual ITool {};

} // namespace velmora::tools::pickertool
