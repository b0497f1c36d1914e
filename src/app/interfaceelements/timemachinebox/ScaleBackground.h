#pragma once

#include "app/interfaceelements/timemachinebox/TimeScalePattern.h"
#include "runtime/display/Bitmap.h"

namespace velmora::interfaceelements::timemachinebox {

// The tick-mark strip of the playback panel: the tick tile repeated from the left over a width.
// A bitmap, so it never takes pointer input.
class ScaleBackground : public rt::Bitmap {
public:
    static constexpr int kHeight = 5;

    static std::shared_ptr<ScaleBackground> create();

    // Replaces the raster by a transparent one of ceil(width) x 5 with the tile copied side by side
    // ceil(width / tile width) times from the left.
    void updateSize(double width);

protected:
    ScaleBackground();

private:
    std::shared_ptr<TimeScalePattern> tile_;
};

using ScaleBackgroundPtr = std::shared_ptr<ScaleBackground>;

} // namespace velmora::interfaceelements::timemachinebox
