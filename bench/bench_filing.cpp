#include "HistoryBench.h"

#include <benchmark/benchmark.h>

using namespace bench;

namespace {

// Files strokes one after another at the end of the time line. With `ticks` up to 950 the history
// is started again, untimed, before a filing would take a snapshot, so only the index work is
// timed; with more than 950 every filing saves a snapshot of the whole document.
void BM_FileStroke(benchmark::State& state) {
    const Storage storage;
    const auto document = Document::create();
    const int ticks = static_cast<int>(state.range(0));
    const bool snapshots = ticks > kWindowTicks;
    double next = 1;
    for (auto _ : state) {
        if (!snapshots && next + ticks > kWindowTicks) {
            state.PauseTiming();
            NewTimeMachine::reset();
            next = 1;
            state.ResumeTiming();
        }
        state.PauseTiming();
        Impact stroke = sweep(next, ticks - 1, 0);
        state.ResumeTiming();
        file(*document, std::move(stroke));
        next += ticks;
    }
}

} // namespace

// Argument: the ticks a stroke spans (its samples and its head).
BENCHMARK(BM_FileStroke)
    ->Arg(90)
    ->Arg(960)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
