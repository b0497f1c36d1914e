#include "app/history/ReplayCost.h"

#include "runtime/render/Raster.h"

#include <algorithm>
#include <cmath>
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

// A text lays out and draws its glyphs when it is replayed: milliseconds for the field, and per
// character and pixel of font size, measured by BM_TextReplay (0.4 to 41 ms from 45 characters at
// 7 px to 400 at 106 px; the figure is the largest of those, so texts never count short).
constexpr double kTextField = 0.4;
constexpr double kTextPerCharacterPixel = 0.001;

// The characters a text record shows: its markup's tags count nothing.
qsizetype shownCharacters(const QString& markup) {
    qsizetype count = 0;
    bool inTag = false;
    for (const QChar c : markup) {
        if (c == u'<')
            inTag = true;
        else if (c == u'>')
            inTag = false;
        else if (!inTag)
            ++count;
    }
    return count;
}

double ofText(const tools::Impact& impact) {
    const rt::Record& point = impact.back();
    const double pixels = point.get(QStringLiteral("size")).toNumber();
    const double characters = double(shownCharacters(point.get(QStringLiteral("text")).toText()));
    return kTextField + characters * (std::isfinite(pixels) ? std::max(pixels, 0.0) : 0) * kTextPerCharacterPixel;
}

// Milliseconds per million pixels of reading, decompressing, checking and showing a snapshot, measured
// by the undos of BM_LongPaintingUndoRedoSeek on the widest document (3.6 to 3.8 ms there).
constexpr double kRestorePerMegapixel = 1.0;

} // namespace

double ReplayCost::ofRestore(const rt::Raster& canvas) {
    return kRestorePerMegapixel * double(canvas.width()) * double(canvas.height()) / 1e6;
}

double ReplayCost::ofRestore(const rt::Raster& canvas, const QRect& area) {
    return ofRestore(canvas) + kRestorePerMegapixel * double(area.width()) * double(area.height()) / 1e6;
}

double ReplayCost::ofStroke(const tools::Impact& impact, double after) {
    if (impact.size() < 2)
        return 0;
    const QString kind = impact.front().get(QStringLiteral("impact")).toText();
    if (kind == QLatin1String("text"))
        return tools::timeOf(impact.back()) > after ? ofText(impact) : 0;
    const double each = kind == QLatin1String("material")
                            ? perSample(impact.front().get(QStringLiteral("m")).toText())
                            : perSampleOfTool(kind);
    // Times never decrease along an impact.
    const auto first = std::partition_point(impact.begin() + 1, impact.end(),
                                            [after](const rt::Record& point) { return tools::timeOf(point) <= after; });
    return double(impact.end() - first) * each;
}

} // namespace velmora::history
