#include "app/tools/brushtool/BrushCache.h"
#include "app/tools/brushtool/BrushTool.h"

#include <QPainter>
#include <benchmark/benchmark.h>

// A live stroke of brush stamps at tip sizes 0.1, 0.5 and 1 on a document of the largest size,
// next to the same stamps blitted with one plain QPainter: the cost of our compositing path.
namespace {

using velmora::tools::brushtool::BrushTool;

constexpr int kWidth = 2000, kHeight = 1930;
constexpr int kStampsPerStroke = 500;
const QString kTip = QStringLiteral("media/brushes/b_18.png");

// The pointer positions of one stroke: a wavy line across the document.
std::vector<rt::Point> strokePoints() {
    std::vector<rt::Point> points;
    for (int i = 0; i < kStampsPerStroke; ++i)
        points.push_back({100 + i * 3.5, 900 + 400 * std::sin(i * 0.02)});
    return points;
}

double sizeOf(const benchmark::State& state) {
    return state.range(0) / 100.0;
}

void BM_BrushStroke(benchmark::State& state) {
    const double size = sizeOf(state);
    rt::Raster canvas(kWidth, kHeight, false);
    const auto points = strokePoints();
    if (!BrushTool::getOriginalBrush(kTip)) {
        state.SkipWithError("no brush tip beside the program");
        return;
    }
    for (auto _ : state) {
        for (const rt::Point p : points) {
            const auto stamp = BrushTool::requestRotation(kTip, size, 0.5, 0x3366CC, 0);
            canvas.copyPixels(*stamp, stamp->rect(),
                              {p.x - stamp->width() / 2.0, p.y - stamp->height() / 2.0}, true);
        }
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * kStampsPerStroke);
}

void BM_PlainDrawImage(benchmark::State& state) {
    const auto stamp = BrushTool::requestRotation(kTip, sizeOf(state), 0.5, 0x3366CC, 0);
    if (!stamp) {
        state.SkipWithError("no brush tip beside the program");
        return;
    }
    rt::Raster canvas(kWidth, kHeight, false);
    const auto points = strokePoints();
    for (auto _ : state) {
        QPainter painter(&canvas.image());
        for (const rt::Point p : points)
            painter.drawImage(QPoint(int(p.x) - stamp->width() / 2, int(p.y) - stamp->height() / 2),
                              stamp->image());
        painter.end();
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * kStampsPerStroke);
}

BENCHMARK(BM_BrushStroke)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainDrawImage)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
