#include "app/optionspackage/elements/PaletteElement.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HeadlessHost.h"

#include <benchmark/benchmark.h>

namespace {

using velmora::optionspackage::elements::PaletteElement;

// One step of a finger moving round the hue ring: the ring samples its picture, the square is
// re-tinted and drawn again to sample the colour under its marker, and the marker moves.
void BM_RingMove(benchmark::State& state) {
    rt::HeadlessHost host;
    auto palette = host.stage().addChild(PaletteElement::create());
    palette->setX(470);
    palette->setY(400);
    int step = 0;
    for (auto _ : state) {
        palette->wheel()->setHue(step++ % 360);
        benchmark::DoNotOptimize(palette->square()->color());
    }
}
BENCHMARK(BM_RingMove);

// One step of a finger moving over the shade square: a sample of the picture drawn once.
void BM_SquareMove(benchmark::State& state) {
    rt::HeadlessHost host;
    auto palette = host.stage().addChild(PaletteElement::create());
    int step = 0;
    for (auto _ : state) {
        const double along = step++ % 78;
        benchmark::DoNotOptimize(palette->square()->sampleAt({along, 78 - along}));
    }
}
BENCHMARK(BM_SquareMove);

} // namespace
