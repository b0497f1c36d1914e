#pragma once

#include "app/tools/materialtool/materials/LinkingMaterial.h"

namespace velmora::tools::materialtool::materials {

// The connection between the current point and earlier points closer than about 63 pixels,
// stretched beyond both ends by k times its length and shifted by 2 k pixels at the far end, where
// k is the chance that lets it through.
class LongFurMaterial : public LinkingMaterial {
public:
    // A point links only when its squared distance is below this.
    static constexpr double kLinkBelow = 4000;

    explicit LongFurMaterial(rt::Graphics& context) : LinkingMaterial(context, kLinkBelow) {}
    QString id() const override { return QStringLiteral("longfur"); }

protected:
    void link(double x, double y, const Link& link, const Style& style) override;
};

} // namespace velmora::tools::materialtool::materials
