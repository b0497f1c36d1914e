/*
 * Chooses a material by its id from a fixed table and holds the previous point, from which the
 * main segment starts. strokeStart sets that point, drawMainSegment reads it, and subclasses move
 * it on through setPrevious. Until the first of these calls it is (0, 0).
 */
#include "app/tools/materialtool/materials/AbstractMaterial.h"

#include "app/tools/materialtool/materials/CirclesMaterial.h"
#include "app/tools/materialtool/materials/FurMaterial.h"
#include "app/tools/materialtool/materials/GridMaterial.h"
#include "app/tools/materialtool/materials/LongFurMaterial.h"
#include "app/tools/materialtool/materials/SketchyMaterial.h"
#include "app/tools/materialtool/materials/WebMaterial.h"
#include "runtime/render/Graphics.h"

#include <utility>

namespace velmora::tools::materialtool::materials {

namespace {

template <class Material> std::unique_ptr<AbstractMaterial> make(rt::Graphics& context) {
    return std::make_unique<Material>(context);
}

using Maker = std::unique_ptr<AbstractMaterial> (*)(rt::Graphics&);

const std::pair<const char*, Maker> kMaterials[] = {
    {"web", &make<WebMaterial>},         {"fur", &make<FurMaterial>},
    {"grid", &make<GridMaterial>},       {"circles", &make<CirclesMaterial>},
    {"sketchy", &make<SketchyMaterial>}, {"longfur", &make<LongFurMaterial>},
};

} // namespace

std::unique_ptr<AbstractMaterial> AbstractMaterial::create(const QString& source, rt::Graphics& context) {
    // The comparison is exact and case-sensitive, so "Grid" matches nothing and falls through to
    // the web.
    for (const auto& [id, maker] : kMaterials)
        if (source == QLatin1String(id))
            return maker(context);
    return make<WebMaterial>(context);
}

AbstractMaterial::AbstractMaterial(rt::Graphics& context) : context_(context) {}

AbstractMaterial::~AbstractMaterial() = default;

void AbstractMaterial::strokeStart(double x, double y) {
    setPrevious(x, y);
}

// Leaves the previous point as it was, so a caller must run setPrevious afterwards; the other way
// round the segment would have no length.
void AbstractMaterial::drawMainSegment(double x, double y) {
    context_.moveTo(prevMouseX_, prevMouseY_);
    context_.lineTo(x, y);
}

void AbstractMaterial::setPrevious(double x, double y) {
    prevMouseX_ = x;
    prevMouseY_ = y;
}

} // namespace velmora::tools::materialtool::materials
