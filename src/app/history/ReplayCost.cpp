#include "app/history/ReplayCost.h"

#include "runtime/render/Raster.h"

#include <algorithm>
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

// Milliseconds a sample of the tools that draw lines and stamps, at their widest line and largest
// tip, measured by BM_PencilRebuildAfterUndo and BM_BrushRebuildAfterUndo with snapshots in memory;
// the eraser stamps tips as the brush does. A stroke alone replays within a frame, but hundreds of
// them from several fingers in one span do not.
constexpr std::pair<const char*, double> kToolPerSample[] = {
    {"pencil", 0.0096}, {"brush", 0.0066}, {"eraser", 0.0066}};

double perSampleOfTool(const QString& kind) {
    for (const auto& [id, cost] : kToolPerSample)
        if (kind == QLatin1String(id))
            return cost;
    return 0;
}

// Milliseconds per million pixels of reading, decompressing, checking and showing a snapshot, measured
// by the undos of BM_LongPaintingUndoRedoSeek on the widest document (3.6 to 3.8 ms there).
constexpr double kRestorePerMegapixel = 1.0;

} // namespace

double ReplayCost::ofRestore(const rt::Raster& canvas) {
    return kRestorePerMegapixel * double(canvas.width()) * double(canvas.height()) / 1e6;
}

double ReplayCost::ofStroke(const tools::Impact& impact, double after) {
    if (impact.size() < 2)
        return 0;
    const QString kind = impact.front().get(QStringLiteral("impact")).toText();
    const double each = kind == QLatin1String("material")
                            ? perSample(impact.front().get(QStringLiteral("m")).toText())
                            : perSampleOfTool(kind);
    // Times never decrease along an impact.
    const auto first = std::partition_point(impact.begin() + 1, impact.end(),
                                            [after](const rt::Record& point) { return tools::timeOf(point) <= after; });
    return double(impact.end() - first) * each;
}

} // namespace velmora::history
