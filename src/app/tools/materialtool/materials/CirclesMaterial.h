#pragma once

#include "app/tools/materialtool/materials/AbstractMaterial.h"

namespace velmora::tools::materialtool::materials {

// Up to ten concentric circles about the centre of the 100-pixel cell that holds the point, the
// largest twice as wide in radius as the distance moved since the previous point. No main segment
// and no history. Pattern opacity: intensity / 5.
class CirclesMaterial : public AbstractMaterial {
public:
    explicit CirclesMaterial(rt::Graphics& context) : AbstractMaterial(context) {}
    QString id() const override { return QStringLiteral("circles"); }
    void stroke(double x, double y, double intensity, unsigned color, double size) override;
    // Only the previous point counts.
    void strokeUndrawn(double x, double y) override;

    // The centre of the cell that holds v: 150 gives 150, 99 gives 50, -1 gives -50.
    static double cellCentre(double v);
};

} // namespace velmora::tools::materialtool::materials
