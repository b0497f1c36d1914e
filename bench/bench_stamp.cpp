#include "app/tools/brushtool/BrushTool.h"

#include <QPainter>
#include <benchmark/benchmark.h>
#include <ctime>

// A live stroke of brush stamps on a document of the largest size, beside the same stamps blitted
// with one plain QPainter: the cost of our compositing path. Each iteration runs the stroke and the
// blit one after the other, so their ratio is measured seconds apart at most, whatever else the
// machine is doing.
namespace {

using velmora::tools::brushtool::BrushTool;

constexpr int kWidth = 2000, kHeight = 1930;
constexpr int kStampsPerStroke = 500;
const QString kTip = QStringLiteral("media/brushes/b_18.png");
// The tip's own width: sizes below give stamps of the width asked for.
constexpr double kTipPixels = 96;

// The pointer positions of one stroke: a wavy line across the document.
std::vector<rt::Point> strokePoints() {
    std::vector<rt::Point> points;
    for (int i = 0; i < kStampsPerStroke; ++i)
        points.push_back({100 + i * 3.5, 900 + 400 * std::sin(i * 0.02)});
    return points;
}

// The time this thread has run: on a machine shared with other work, time spent waiting for a
// processor would count against whichever half it happened to fall in.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The stroke as the brush places it: each stamp through the tool's compositing.
double brushStroke(rt::Raster& canvas, const std::vector<rt::Point>& points, double size, int rotation) {
    const double start = threadSeconds();
    for (const rt::Point p : points) {
        const auto stamp = BrushTool::requestRotation(kTip, size, 0.5, 0x3366CC, rotation);
        canvas.copyPixels(*stamp, stamp->rect(), {p.x - stamp->width() / 2.0, p.y - stamp->height() / 2.0},
                          true);
    }
    benchmark::DoNotOptimize(canvas.image().constBits());
    return threadSeconds() - start;
}

// The same stamps drawn by one painter, untrimmed, at the corners the brush takes.
double plainStroke(rt::Raster& canvas, const std::vector<rt::Point>& points, const rt::Raster& stamp) {
    const double start = threadSeconds();
    QPainter painter(&canvas.image());
    for (const rt::Point p : points)
        painter.drawImage(QPoint(int(std::floor(p.x - stamp.width() / 2.0 + 0.5)),
                                 int(std::floor(p.y - stamp.height() / 2.0 + 0.5))),
                          stamp.image());
    painter.end();
    benchmark::DoNotOptimize(canvas.image().constBits());
    return threadSeconds() - start;
}

// Arguments: the stamp's width in pixels and its turn in steps of 20 degrees. The time is the
// brush's processor time; "plain_us" is the painter's for the same stroke and "ratio" the brush's
// over it.
void BM_StampVersusDrawImage(benchmark::State& state) {
    const double size = double(state.range(0)) / kTipPixels;
    const int rotation = int(state.range(1));
    const auto stamp = BrushTool::requestRotation(kTip, size, 0.5, 0x3366CC, rotation);
    if (!stamp) {
        state.SkipWithError("no brush tip beside the program");
        return;
    }
    rt::Raster brushCanvas(kWidth, kHeight, false), plainCanvas(kWidth, kHeight, false);
    const auto points = strokePoints();
    double brush = 0, plain = 0;
    for (auto _ : state) {
        const double b = brushStroke(brushCanvas, points, size, rotation);
        plain += plainStroke(plainCanvas, points, *stamp);
        brush += b;
        state.SetIterationTime(b);
    }
    state.counters["plain_us"] = benchmark::Counter(plain * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = brush / plain;
    state.SetItemsProcessed(state.iterations() * kStampsPerStroke);
}

} // namespace

BENCHMARK(BM_StampVersusDrawImage)
    ->ArgsProduct({{8, 16, 24, 32, 40, 48, 64, 96}, {0}})
    ->Args({48, 2})
    ->Args({96, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
