#pragma once

namespace art {

// Blends between the interface colours.
struct ColorMix {
    // Mixes two 0xRRGGBB colours channel by channel: t = 0 gives a, t = 1 gives b.
    static unsigned mix(unsigned a, unsigned b, double t);
};

} // namespace art
