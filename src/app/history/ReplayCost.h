#pragma once

#include "app/tools/Impact.h"

#include <QRect>
#include <limits>

namespace rt {
class Raster;
}

namespace velmora::history {

// What replaying a filed stroke costs, estimated from its impact alone, so that the same strokes
// always place their snapshots alike (a journal files them again in a later run). The figures are
// the mean cost of a sample of each material over a dense scribble of 4,700 points, the worst the
// material benchmarks found; the pencil, the brush and the eraser count their samples at the widest
// line and the largest tip, and a text counts its characters times its font size.
class ReplayCost {
public:
    // The estimated replay time of impact's samples after `after` (all by default), in milliseconds:
    // a replay from a snapshot inside the stroke draws only those.
    static double ofStroke(const tools::Impact& impact, double after = -std::numeric_limits<double>::infinity());
    // The estimated time an undo takes to bring back a snapshot of canvas from its file and show it,
    // in milliseconds: a replay starts only after it.
    static double ofRestore(const rt::Raster& canvas);
    // The same for a patch of area over a whole snapshot of canvas: the base, then the patch.
    static double ofRestore(const rt::Raster& canvas, const QRect& area);
};

} // namespace velmora::history
