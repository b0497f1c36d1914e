/*
 * Takes the pattern tile from the artwork once, when a background is constructed.
 */
#include "app/userinterface/BackgroundPattern.h"

#include "art/BackgroundArt.h"

namespace velmora::userinterface {

BackgroundPattern::BackgroundPattern() : tile_(art::BackgroundArt::patternTile()) {}

} // namespace velmora::userinterface
