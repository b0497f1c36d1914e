#include "app/tools/brushtool/BrushTool.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <omp.h>
#include <vector>

extern "C" {
#include <mypaint-fixed-tiled-surface.h>
}

// Dabs per second of our brush beside libmypaint's, at the same dab box: a hard disk of radius r
// there, a round tip scaled to 2r across here, one after the other within each iteration on a
// document of the largest size. Both run on one thread (libmypaint would spread its tiles over
// several), and both are timed in this thread's processor time.
namespace {

using velmora::tools::brushtool::BrushTool;

constexpr int kWidth = 2000, kHeight = 1930;
constexpr int kDabsPerStroke = 500;
const QString kTip = QStringLiteral("media/brushes/b_01.png");

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The dab centres of one stroke, a wavy line across the document, worked out before either side is
// timed: the sine of the path is no part of a dab.
std::vector<rt::Point> dabCentres() {
    std::vector<rt::Point> centres;
    for (int i = 0; i < kDabsPerStroke; ++i)
        centres.push_back({100 + i * 3.5, 900 + 400 * std::sin(i * 0.02)});
    return centres;
}

double ourStroke(rt::Raster& canvas, const std::vector<rt::Point>& centres, double size) {
    const double start = threadSeconds();
    for (const rt::Point p : centres) {
        const auto stamp = BrushTool::requestRotation(kTip, size, 1, 0x3366CC, 0);
        canvas.copyPixels(*stamp, stamp->rect(), {p.x - stamp->width() / 2.0, p.y - stamp->height() / 2.0},
                          true);
    }
    benchmark::DoNotOptimize(canvas.image().constBits());
    return threadSeconds() - start;
}

// The dabs are queued per tile and drawn when the atomic section ends, so that is timed too.
double mypaintStroke(MyPaintSurface* surface, const std::vector<rt::Point>& centres, double radius) {
    const double start = threadSeconds();
    mypaint_surface_begin_atomic(surface);
    for (const rt::Point p : centres) {
        mypaint_surface_draw_dab(surface, float(p.x), float(p.y), float(radius), 0.2f, 0.4f, 0.8f, 1, 1, 1, 1,
                                 0, 0, 0);
    }
    MyPaintRectangle changed{};
    mypaint_surface_end_atomic(surface, &changed);
    return threadSeconds() - start;
}

// Argument: the dab radius. The time is ours; "mypaint_us" is libmypaint's for the same dabs and
// "times_faster" its time over ours.
void BM_DabsVersusLibmypaint(benchmark::State& state) {
    const double radius = double(state.range(0));
    const auto tip = BrushTool::getOriginalBrush(kTip);
    if (!tip) {
        state.SkipWithError("no brush tip beside the program");
        return;
    }
    omp_set_num_threads(1);
    const double size = 2 * radius / tip->width();
    rt::Raster canvas(kWidth, kHeight, false);
    MyPaintFixedTiledSurface* tiled = mypaint_fixed_tiled_surface_new(kWidth, kHeight);
    MyPaintSurface* surface = mypaint_fixed_tiled_surface_interface(tiled);
    const auto centres = dabCentres();
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const double o = ourStroke(canvas, centres, size);
        theirs += mypaintStroke(surface, centres, radius);
        ours += o;
        state.SetIterationTime(o);
    }
    mypaint_surface_unref(surface);
    state.counters["mypaint_us"] = benchmark::Counter(theirs * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["times_faster"] = theirs / ours;
    state.SetItemsProcessed(state.iterations() * kDabsPerStroke);
}

} // namespace

BENCHMARK(BM_DabsVersusLibmypaint)
    ->Arg(4)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
