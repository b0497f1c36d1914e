#include "HistoryBench.h"

#include "app/tools/materialtool/MaterialTool.h"

#include <benchmark/benchmark.h>

// The material tool's hot paths on the widest document: one pointer movement (five points) of a
// stroke that already has many points, which the linking materials compare with every one, and
// the worst undo, which restores a snapshot and replays a stroke over the 950 ticks after it. Each
// for a finger sweeping a wide loop, where later turns pass near earlier ones, and for a dense
// scribble in a 120 x 120 area, where every point lies near most others.
namespace {

using velmora::tools::materialtool::MaterialTool;
using namespace bench;

constexpr int kPointsPerMove = 5;

const char* const kMaterials[] = {"web", "fur", "grid", "circles", "sketchy", "longfur"};

const char* materialOf(const benchmark::State& state) {
    return kMaterials[state.range(0)];
}

// Where a finger is at step s of its path, about 20 pixels a step.
using Path = rt::Point (*)(double s);

rt::Point wideLoop(double s) {
    return {kWidth / 2 + (300 + 40 * std::sin(s / 9)) * std::cos(s / 31),
            kHeight / 2 + (300 + 40 * std::sin(s / 7)) * std::sin(s / 23)};
}

rt::Point denseScribble(double s) {
    return {kWidth / 2 + 58 * std::sin(s * 0.31), kHeight / 2 + 58 * std::sin(s * 0.23 + 1)};
}

Path pathOf(const benchmark::State& state) {
    return state.range(1) == 0 ? wideLoop : denseScribble;
}

// A finger scribbling along path: `moves` movements of `perMove` points each, the movement's
// points sharing its tick. Five points are a movement of about 20 pixels; a slower finger moves
// less and gives fewer.
Impact scribble(const QString& material, double firstTick, int moves, int perMove = kPointsPerMove,
                Path path = wideLoop) {
    Impact impact{{{"h", true},
                   {"t", firstTick},
                   {"impact", "material"},
                   {"url", ""},
                   {"id", "0.5"},
                   {"intensity", 1.0},
                   {"color", 0u},
                   {"size", 5.0},
                   {"m", material}}};
    const Path at = path;
    for (int move = 0; move < moves; ++move) {
        // The points stay about 4 pixels apart: a slower finger moves less per tick.
        const double pace = double(perMove) / kPointsPerMove;
        const rt::Point q = at(move * pace), p = at((move + 1) * pace);
        for (int i = 0; i < perMove; ++i) {
            const double f = double(i) / perMove;
            impact.push_back(
                {{"p", velmora::tools::positionRecord({q.x + f * (p.x - q.x), q.y + f * (p.y - q.y)})},
                 {"t", firstTick + 1 + move}});
        }
    }
    return impact;
}

// Arguments: the material (of kMaterials), the path (0 the wide loop, 1 the dense scribble) and
// the points before the measured movements. A
// replay tool takes up the stroke after them without drawing them, as after a snapshot, then
// draws one movement per iteration; twenty iterations add 100 points to the stroke.
void BM_MaterialMovement(benchmark::State& state) {
    const auto document = widestDocument();
    const int before = int(state.range(2));
    const int measured = int(state.max_iterations);
    const Impact impact =
        scribble(materialOf(state), 0, before / kPointsPerMove + 1 + measured, kPointsPerMove, pathOf(state));
    auto tool = MaterialTool::type().create(nullptr, impact.front());
    auto* layer = document->activeLayer().get();
    // Untimed: the window's first movement, which takes up the points before it.
    const double start = before / kPointsPerMove + 0.5;
    double finish = start + 1;
    tool->applyImpact(impact, document.get(), layer, {start, finish});
    for (auto _ : state) {
        finish += 1;
        tool->applyImpact(impact, document.get(), layer, {start, finish});
    }
    state.SetItemsProcessed(state.iterations() * kPointsPerMove);
}

// Files a material stroke over the 950 ticks after the base, then a short stroke whose filing takes
// a snapshot, on document; their snapshot files are written, as while the finger moves to the undo
// button. Arguments as for BM_WorstUndoWithMaterial.
void fileLongAndShortStroke(ControllerStandIn& document, const benchmark::State& state) {
    const auto fileMaterial = [&document](Impact impact) {
        auto entry = std::make_shared<ToolEntry>(MaterialTool::type(), &document, document.activeLayer());
        entry->setEntryPoints(std::move(impact));
        NewTimeMachine::putEntry(entry);
    };
    fileMaterial(scribble(materialOf(state), 0, kWindowTicks - 1, int(state.range(2)), pathOf(state)));
    fileMaterial(scribble(materialOf(state), kWindowTicks + 1, 10));
    BitmapEntryManager::finishWrites();
}

// A material stroke over the 950 ticks after the base, then a short stroke. The long stroke's replay
// passes the budget, so its filing takes a snapshot, and undoing the short stroke restores that one;
// the replay of the long stroke is timed by BM_SeekIntoMaterialStroke.
// Arguments: the material (of kMaterials), the path (0 the wide loop, 1 the dense scribble) and
// points per tick, five for a fast finger (4,745 points in all), one for a slow one (949).
void BM_WorstUndoWithMaterial(benchmark::State& state) {
    const Storage storage;
    const auto document = widestDocument();
    fileLongAndShortStroke(*document, state);
    for (auto _ : state) {
        NewTimeMachine::undo();
        state.PauseTiming();
        NewTimeMachine::redo();
        state.ResumeTiming();
    }
}

// The same long stroke and short stroke, then a seek from the end into the middle of the long
// stroke, as playback and dragging the time knob land there: the canvas shows the stroke's first
// half. Arguments as for BM_WorstUndoWithMaterial.
void BM_SeekIntoMaterialStroke(benchmark::State& state) {
    const Storage storage;
    const auto document = widestDocument();
    fileLongAndShortStroke(*document, state);
    const double middle = (kWindowTicks / 2.0) / NewTimeMachine::globalBounds()->finish;
    for (auto _ : state) {
        NewTimeMachine::setProgress(middle);
        state.PauseTiming();
        NewTimeMachine::setProgress(1);
        state.ResumeTiming();
    }
}

// Every material on the dense scribble of a fast finger, one history step per painting, timed on
// three paintings.
void everyMaterialDense(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1}, {5}})
        ->ArgNames({"material", "dense", "perTick"})
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_MaterialMovement)
    ->ArgsProduct({{0, 5}, {0}, {500, 2000}})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1}, {100, 4000}})
    ->ArgNames({"material", "dense", "points"})
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorstUndoWithMaterial)->ArgsProduct({{0}, {0}, {5, 1}})->Apply(everyMaterialDense);
BENCHMARK(BM_SeekIntoMaterialStroke)->Apply(everyMaterialDense);
