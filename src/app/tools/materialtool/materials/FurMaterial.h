#pragma once

#include "app/tools/materialtool/materials/LinkingMaterial.h"

namespace velmora::tools::materialtool::materials {

// Hairs centred on the current point, one for each earlier point closer than about 45 pixels that
// the chance lets through (nearer ones more often), as long as the distance to it and pointing
// along it. Each hair has its own style, so crossing hairs darken.
class FurMaterial : public LinkingMaterial {
public:
    // A point links only when its squared distance is below this.
    static constexpr double kLinkBelow = 2000;

    explicit FurMaterial(rt::Graphics& context) : LinkingMaterial(context, kLinkBelow) {}
    QString id() const override { return QStringLiteral("fur"); }

protected:
    void stylePattern(const Style& style) override;
    void link(double x, double y, const Link& link, const Style& style) override;
};

} // namespace velmora::tools::materialtool::materials
