#include "app/tools/materialtool/materials/AbstractMaterial.h"

#include "app/tools/materialtool/materials/CirclesMaterial.h"
#include "app/tools/materialtool/materials/FurMaterial.h"
#include "app/tools/materialtool/materials/GridMaterial.h"
#include "app/tools/materialtool/materials/LongFurMaterial.h"
#include "app/tools/materialtool/materials/SketchyMaterial.h"
#include "app/tools/materialtool/materials/WebMaterial.h"
#include "runtime/render/Graphics.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace velmora::tools::materialtool::materials {

namespace {

template <class Material> std::unique_ptr<AbstractMaterial> make(rt::Graphics& context) {
    return std::make_unique<Material>(context);
}

using Maker = std::unique_ptr<AbstractMaterial> (*)(rt::Graphics&);

// Below this every quotient of a division by pi is a whole number a double holds exactly.
constexpr double kExactQuotients = 0x1p52;

// fmod(a, pi) for a >= 0, in a few instructions instead of the library's bit-by-bit loop. A remainder
// is always a representable number, so one fused multiply-add with the right quotient gives it
// exactly. The quotient rounded from a / pi is never too small, as rounding keeps order and whole
// numbers this small are exact, and at most one too large, which a negative remainder shows.
double remainderByPi(double a) {
    constexpr double pi = std::numbers::pi;
    if (!(a < kExactQuotients))
        return std::abs(std::fmod(a, pi));
    const double n = double(std::int64_t(a / pi));
    const double r = std::fma(-n, pi, a);
    return r < 0 ? std::fma(-(n - 1), pi, a) : r;
}

const std::pair<const char*, Maker> kMaterials[] = {
    {"web", &make<WebMaterial>},         {"fur", &make<FurMaterial>},
    {"grid", &make<GridMaterial>},       {"circles", &make<CirclesMaterial>},
    {"sketchy", &make<SketchyMaterial>}, {"longfur", &make<LongFurMaterial>},
};

} // namespace

std::unique_ptr<AbstractMaterial> AbstractMaterial::create(const QString& source, rt::Graphics& context) {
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

// |fmod(v, pi)| is the remainder of |v|, whose sign the library's remainder would carry.
double AbstractMaterial::getPseudoRandom(double v) {
    return remainderByPi(std::abs(v)) / 3;
}

void AbstractMaterial::drawMainSegment(double x, double y) {
    context_.moveTo(prevMouseX_, prevMouseY_);
    context_.lineTo(x, y);
}

void AbstractMaterial::setPrevious(double x, double y) {
    prevMouseX_ = x;
    prevMouseY_ = y;
}

} // namespace velmora::tools::materialtool::materials
