#include "HistoryBench.h"

#include <benchmark/benchmark.h>

using namespace bench;

namespace {

// Strokes filling the 950 ticks after the base, then one more stroke that takes a snapshot at its
// end. Undoing that last stroke restores the base and replays the whole window.
void BM_RebuildAfterUndo(benchmark::State& state) {
    const Storage storage;
    const auto document = Document::create();
    const int strokes = static_cast<int>(state.range(0));
    const int samples = kWindowTicks / strokes - 1;
    for (int s = 0; s < strokes; ++s)
        file(*document, sweep(1 + s * (samples + 1), samples, s));
    file(*document, sweep(kWindowTicks + 1, 60, strokes));
    for (auto _ : state) {
        NewTimeMachine::undo();
        state.PauseTiming();
        NewTimeMachine::redo();
        state.ResumeTiming();
    }
    state.counters["samples"] = strokes * samples;
}

} // namespace

// Argument: the number of strokes sharing the window's 950 ticks.
BENCHMARK(BM_RebuildAfterUndo)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
