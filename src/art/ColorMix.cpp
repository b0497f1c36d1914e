/*
 * Blends each 8-bit channel linearly and rounds it: black and white at 0.5 give 0x808080. Keep t
 * within 0 to 1, or a channel can spill into its neighbour.
 */
#include "art/ColorMix.h"

#include <cmath>
#include <initializer_list>

namespace art {

unsigned ColorMix::mix(unsigned a, unsigned b, double t) {
    unsigned out = 0;
    for (const int shift : {16, 8, 0}) {
        const double ca = (a >> shift) & 0xFF;
        const double cb = (b >> shift) & 0xFF;
        out |= unsigned(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

} // namespace art
