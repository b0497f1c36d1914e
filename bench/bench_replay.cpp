#include "HistoryBench.h"

#include "app/tools/brushtool/BrushTool.h"
#include "app/tools/erasertool/EraserTool.h"

#include <benchmark/benchmark.h>

using namespace bench;

namespace {

// A long stroke that takes a snapshot at its end, strokes filling the 950 ticks after it, then one
// more stroke that takes the next snapshot. Undoing that last stroke restores the first snapshot,
// from its file or from memory, and replays the whole window; redo, untimed, goes back to the end.
template <typename Stroke>
void rebuildAfterUndo(benchmark::State& state, Stroke stroke, velmora::tools::ToolClass& tool) {
    const Storage storage(Storage::Kind(state.range(1)));
    const auto document = widestDocument();
    const int strokes = static_cast<int>(state.range(0));
    const int samples = kWindowTicks / strokes - 1;
    const int snapshotAt = kWindowTicks + 10;
    file(*document, stroke(1, snapshotAt - 1, strokes + 1), tool);
    for (int s = 0; s < strokes; ++s)
        file(*document, stroke(snapshotAt + 1 + s * (samples + 1), samples, s), tool);
    file(*document, stroke(snapshotAt + kWindowTicks + 1, 60, strokes), tool);
    if (NewTimeMachine::snapshots().size() != 3)
        state.SkipWithError("the strokes did not take the two snapshots");
    for (auto _ : state) {
        NewTimeMachine::undo();
        state.PauseTiming();
        NewTimeMachine::redo();
        state.ResumeTiming();
    }
    state.counters["samples"] = strokes * samples;
}

// Undoing the last of the stroke window's pencil lines of the widest width.
void BM_PencilRebuildAfterUndo(benchmark::State& state) {
    rebuildAfterUndo(state, sweep, PencilTool::type());
}

// Undoing the last of the stroke window's brush stamps of the largest tip.
void BM_BrushRebuildAfterUndo(benchmark::State& state) {
    rebuildAfterUndo(state, brushSweep, velmora::tools::brushtool::BrushTool::type());
}

// Undoing the last of the stroke window's eraser stamps of the largest tip over the paper.
void BM_EraserRebuildAfterUndo(benchmark::State& state) {
    const auto eraserSweep = [](double firstTick, int samples, int row) {
        Impact impact = brushSweep(firstTick, samples, row);
        impact.front().set("impact", "eraser");
        return impact;
    };
    rebuildAfterUndo(state, eraserSweep, velmora::tools::erasertool::EraserTool::type());
}

} // namespace

// Arguments: the number of strokes sharing the window's 950 ticks; snapshots on file (0) or in
// memory (1).
BENCHMARK(BM_PencilRebuildAfterUndo)
    ->ArgsProduct({{1, 10, 50}, {Storage::OnFile, Storage::InMemory}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BrushRebuildAfterUndo)
    ->ArgsProduct({{1, 50}, {Storage::OnFile, Storage::InMemory}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EraserRebuildAfterUndo)
    ->ArgsProduct({{1, 10, 50}, {Storage::OnFile, Storage::InMemory}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
