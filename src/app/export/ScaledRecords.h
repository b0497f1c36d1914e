#pragma once

#include "app/tools/Impact.h"

namespace velmora::export_ {

// The records of a stroke as a replay rendered larger than the document reads them: the positions
// and the lengths the brush, the eraser, the pencil and the text tool keep in their records (stamp
// size, line width, font size) multiplied by the scale, so that those tools draw the stroke afresh
// at the raster's size. Every other kind keeps its records: a material's pattern follows the
// positions it was drawn at, so the material tool draws through the surface's raster scale instead.
class ScaledRecords {
public:
    explicit ScaledRecords(double scale) : scale_(scale) {}

    // impact as a tool of kind (ToolClass::kind) replays it at the scale; impact itself at 1.
    tools::Impact of(const QString& kind, const tools::Impact& impact) const;

private:
    double scale_;
};

} // namespace velmora::export_
