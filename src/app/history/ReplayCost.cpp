#include "app/history/ReplayCost.h"

#include <utility>

namespace velmora::history {

namespace {

// Milliseconds a sample of each material, measured by BM_WorstUndoWithMaterial on the dense
// scribble; an unknown id draws the web.
constexpr std::pair<const char*, double> kPerSample[] = {
    {"web", 0.071}, {"fur", 0.34}, {"grid", 0.19}, {"circles", 0.011}, {"sketchy", 0.123}, {"longfur", 0.54},
};
constexpr double kWebPerSample = 0.071;

double perSample(const QString& material) {
    for (const auto& [id, cost] : kPerSample)
        if (material == QLatin1String(id))
            return cost;
    return kWebPerSample;
}

} // namespace

double ReplayCost::ofStroke(const tools::Impact& impact) {
    if (impact.size() < 2 ||
        impact.front().get(QStringLiteral("impact")).toText() != QLatin1String("material"))
        return 0;
    return double(impact.size() - 1) * perSample(impact.front().get(QStringLiteral("m")).toText());
}

} // namespace velmora::history
