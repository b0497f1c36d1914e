#pragma once

#include "app/tools/materialtool/materials/LinkingMaterial.h"

namespace velmora::tools::materialtool::materials {

// The middle 40 % of the connection between the current point and earlier points closer than about
// 63 pixels, nearer ones more often; the chance does not depend on the index.
class SketchyMaterial : public LinkingMaterial {
public:
    // A point links only when its squared distance is below this.
    static constexpr double kLinkBelow = 4000;

    explicit SketchyMaterial(rt::Graphics& context) : LinkingMaterial(context, kLinkBelow) {}
    QString id() const override { return QStringLiteral("sketchy"); }

protected:
    void link(double x, double y, const Link& link, const Style& style) override;
};

} // namespace velmora::tools::materialtool::materials
