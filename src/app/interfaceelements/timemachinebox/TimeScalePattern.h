#pragma once

#include "runtime/render/Raster.h"

#include <memory>

namespace velmora::interfaceelements::timemachinebox {

// The tile of the tick-mark strip: one tick, repeated side by side along the time line.
class TimeScalePattern : public rt::Raster {
public:
    static std::shared_ptr<TimeScalePattern> create();

protected:
    TimeScalePattern();
};

} // namespace velmora::interfaceelements::timemachinebox
