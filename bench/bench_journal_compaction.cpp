#include "HistoryBench.h"

#include "app/history/ImpactJournal.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

// The longest lift of a painting whose journal is written again as it grows: 1,000 pencil strokes,
// each filed at its lift, on a document small enough that its snapshots stay cheap. Beside the
// journal off, and the journal on with strokes only (nothing to drop, the journal is only read),
// every second stroke is undone and the next painted over it, so that every kCompactAfter entries
// (which falls on lifts and on undos) the journal is rewritten without the strokes cut away. Each
// lift is timed, and each undo apart from them.
namespace {

using namespace bench;

constexpr int kStrokes = 1000;
constexpr int kSamples = 12;

enum Mode { JournalOff, StrokesOnly, EverySecondUndone };

struct Actions {
    std::vector<double> lifts;
    std::vector<double> undos;
};

// Milliseconds action took.
template <typename Action> double msOf(Action action) {
    QElapsedTimer clock;
    clock.start();
    action();
    return double(clock.nsecsElapsed()) / 1e6;
}

Actions paint(ControllerStandIn& document, Mode mode) {
    Actions actions;
    for (int i = 0; i < kStrokes; ++i) {
        Impact stroke = sweep(1 + i * (kSamples + 1), kSamples, i);
        actions.lifts.push_back(msOf([&] { file(document, std::move(stroke)); }));
        if (mode == EverySecondUndone && i % 2 == 1)
            actions.undos.push_back(msOf([] { NewTimeMachine::undo(); }));
    }
    return actions;
}

void report(benchmark::State& state, std::string what, std::vector<double> ms) {
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["longest_" + what + "_ms"] = ms.back();
    state.counters["p99_" + what + "_ms"] = ms[ms.size() * 99 / 100];
    state.counters["median_" + what + "_ms"] = ms[ms.size() / 2];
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
        Actions actions = paint(*document, mode);
        if (mode != JournalOff) {
            ImpactJournal::end();
            ImpactJournal::close();
        }
        report(state, "lift", std::move(actions.lifts));
        report(state, "undo", std::move(actions.undos));
    }
}

} // namespace

BENCHMARK(BM_LongestLiftWithJournalRewrites)
    ->DenseRange(JournalOff, EverySecondUndone)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
