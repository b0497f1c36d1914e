#include "HistoryBench.h"

#include "app/history/ImpactJournal.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>

using namespace bench;

namespace {

// Files strokes one after another at the end of the time line. With `ticks` up to 950 the history
// is started again, untimed, before a filing would take a snapshot, so only the index work is
// timed; with more than 950 every filing saves a snapshot of the whole document. With the journal
// on (second argument 1) every filing is also appended to it, and its bytes per stroke are reported.
void BM_FileStroke(benchmark::State& state) {
    using velmora::history::ImpactJournal;
    const Storage storage;
    const auto document = widestDocument();
    const int ticks = static_cast<int>(state.range(0));
    const bool snapshots = ticks > kWindowTicks;
    const bool journal = state.range(1) != 0;
    if (journal) {
        ImpactJournal::open();
        ImpactJournal::restore(*document);
    }
    std::int64_t strokes = 0;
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
        ++strokes;
    }
    if (journal) {
        state.counters["journal_bytes_per_stroke"] =
            double(QFileInfo(ImpactJournal::path()).size()) / strokes;
        ImpactJournal::end();
        ImpactJournal::close();
    }
}

} // namespace

// Arguments: the ticks a stroke spans (its samples and its head), and whether the journal is on.
BENCHMARK(BM_FileStroke)
    ->Args({90, 0})
    ->Args({90, 1})
    ->Args({960, 0})
    ->Args({960, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
