#pragma once

#include "app/tools/Impact.h"

namespace velmora::history {

// What replaying a filed stroke costs, estimated from its impact alone, so that the same strokes
// always place their snapshots alike (a journal files them again in a later run). The figures are
// the mean cost of a sample of each material over a dense scribble of 4,700 points, the worst the
// material benchmarks found; the pencil, the brush, the eraser and text replay within a frame at
// any length and count nothing.
class ReplayCost {
public:
    // The estimated replay time of impact, in milliseconds.
    static double ofStroke(const tools::Impact& impact);
};

} // namespace velmora::history
