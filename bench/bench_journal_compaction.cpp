#include "HistoryBench.h"

#include "app/history/ImpactJournal.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

// The longest lift of a painting whose journal is written again as it grows: 1,000 pencil strokes,
// each filed at its lift, on a document small enough that its snapshots stay cheap. Beside the
// journal off, and the journal on with strokes only (nothing to drop, the journal is only read), each
// stroke is undone before the next is painted over it, so that every kCompactAfter entries the
// journal is rewritten without the strokes cut away. Each lift and each undo is one action timed.
namespace {

using namespace bench;

constexpr int kStrokes = 1000;
constexpr int kSamples = 12;

enum Mode { JournalOff, StrokesOnly, UndoneAndPaintedOver };

// Milliseconds each action took, in the order taken.
std::vector<double> paint(ControllerStandIn& document, Mode mode) {
    std::vector<double> ms;
    QElapsedTimer clock;
    const auto timed = [&](auto&& action) {
        clock.start();
        action();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    };
    for (int i = 0; i < kStrokes; ++i) {
        Impact stroke = sweep(1 + i * (kSamples + 1), kSamples, i);
        timed([&] { file(document, std::move(stroke)); });
        if (mode == UndoneAndPaintedOver)
            timed([] { NewTimeMachine::undo(); });
    }
    return ms;
}

// Argument: the mode.
void BM_LongestLiftWithJournalRewrites(benchmark::State& state) {
    using velmora::history::ImpactJournal;
    const auto mode = Mode(state.range(0));
    for (auto _ : state) {
        const Storage storage;
        const auto document = ControllerStandIn::painting(400, 400);
        document->toolClass = &PencilTool::type();
        if (mode != JournalOff) {
            ImpactJournal::open();
            ImpactJournal::restore(*document);
        }
        std::vector<double> ms = paint(*document, mode);
        if (mode != JournalOff) {
            ImpactJournal::end();
            ImpactJournal::close();
        }
        std::sort(ms.begin(), ms.end());
        state.counters["longest_ms"] = ms.back();
        state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
        state.counters["median_ms"] = ms[ms.size() / 2];
    }
}

} // namespace

BENCHMARK(BM_LongestLiftWithJournalRewrites)
    ->DenseRange(JournalOff, UndoneAndPaintedOver)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
