#pragma once

#include "app/tools/materialtool/materials/AbstractMaterial.h"

namespace velmora::tools::materialtool::materials {

// Fifty loops that leave the node of the 100-pixel grid nearest to the point and return to it,
// fanning out towards and beyond the point. No main segment; the history is kept but not used, and
// neither the previous point nor the count changes. Pattern opacity: intensity / 15.
class GridMaterial : public AbstractMaterial {
public:
    explicit GridMaterial(rt::Graphics& context) : AbstractMaterial(context) {}
    QString id() const override { return QStringLiteral("grid"); }
    void stroke(double x, double y, double intensity, unsigned color, double size) override;
    // Only the history grows.
    void strokeUndrawn(double x, double y) override;

    // The grid line nearest to v, halves upward: 150 gives 200, -150 gives -100.
    static double nearestNode(double v);
};

} // namespace velmora::tools::materialtool::materials
