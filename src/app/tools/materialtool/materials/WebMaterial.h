#pragma once

#include "app/tools/materialtool/materials/LinkingMaterial.h"

namespace velmora::tools::materialtool::materials {

// Links the current point with earlier points closer than 50 pixels, each by a chance that the
// point coordinates, the distance and the index decide.
class WebMaterial : public LinkingMaterial {
public:
    // A point links only when its squared distance is below this.
    static constexpr double kLinkBelow = 2500;

    explicit WebMaterial(rt::Graphics& context) : LinkingMaterial(context, kLinkBelow) {}
    QString id() const override { return QStringLiteral("web"); }

protected:
    void link(double x, double y, const Link& link, const Style& style) override;
};

} // namespace velmora::tools::materialtool::materials
