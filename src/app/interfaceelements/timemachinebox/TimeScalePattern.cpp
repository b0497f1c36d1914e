/*
 * Makes a raster of the art's tick size and paints one tick into it during construction, so the
 * tile is complete before it can be copied.
 */
#include "app/interfaceelements/timemachinebox/TimeScalePattern.h"

#include "art/PlaybackArt.h"

namespace velmora::interfaceelements::timemachinebox {

std::shared_ptr<TimeScalePattern> TimeScalePattern::create() {
    return std::shared_ptr<TimeScalePattern>(new TimeScalePattern());
}

TimeScalePattern::TimeScalePattern()
    : rt::Raster(art::PlaybackArt::kTickWidth, art::PlaybackArt::kTickHeight) {
    art::PlaybackArt::paintTickTile(*this);
}

} // namespace velmora::interfaceelements::timemachinebox
