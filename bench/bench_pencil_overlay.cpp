#include "app/tools/penciltool/PencilSpriteHolder.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/render/FramePainter.h"
#include "runtime/render/Raster.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int screenWidth = 1080, screenHeight = 1920;

// The pencil's overlay as the tool draws it: a line of width 8 at intensity 0.6 on a layer over the
// canvas, clipped to the document. Each iteration adds one point and paints the frame.
void BM_PencilOverlayNewPoint(benchmark::State& state) {
    using velmora::tools::penciltool::PencilSpriteHolder;
    auto stage = rt::Stage::create(screenWidth, screenHeight);
    stage->addChild(
        rt::Bitmap::create(std::make_shared<rt::Raster>(screenWidth, screenHeight, false, 0xFFF4F1EA)));
    auto layer = stage->addChild(rt::Sprite::create());
    auto overlay = PencilSpriteHolder::create({0, 0, screenWidth, screenHeight}, {8, 0x203040, 0.6});
    layer->addChild(overlay);
    overlay->moveTo(540, 960);
    int n = 0;
    auto next = [&] {
        const double t = ++n * 0.05;
        overlay->lineTo(540 + 400 * std::sin(t) * std::cos(t * 0.31), 960 + 700 * std::sin(t * 0.7));
    };
    while (n < state.range(0))
        next();
    QImage target(screenWidth, screenHeight, QImage::Format_RGB32);
    rt::FramePainter painter;
    painter.paint(*stage, target);
    for (auto _ : state) {
        next();
        benchmark::DoNotOptimize(painter.paintIfChanged(*stage, target));
    }
}

} // namespace

BENCHMARK(BM_PencilOverlayNewPoint)
    ->Arg(100)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
