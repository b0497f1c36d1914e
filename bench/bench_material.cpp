#include "HistoryBench.h"

#include "app/tools/materialtool/MaterialTool.h"

#include <benchmark/benchmark.h>

// The material tool's hot paths on the widest document: one pointer movement (five points) of a
// stroke that already has many points, which the linking materials compare with every one, and
// the worst undo, which restores a snapshot and replays a web stroke over the 950 ticks after it.
namespace {

using velmora::tools::materialtool::MaterialTool;
using namespace bench;

constexpr int kPointsPerMove = 5;

const char* materialOf(const benchmark::State& state) {
    return state.range(0) == 0 ? "web" : "longfur";
}

// A finger scribbling round a wide loop, so that later turns pass near earlier ones: `moves`
// movements of `perMove` points each, the movement's points sharing its tick. Five points are a
// movement of about 20 pixels; a slower finger moves less and gives fewer.
Impact scribble(const QString& material, double firstTick, int moves, int perMove = kPointsPerMove) {
    Impact impact{{{"h", true},
                   {"t", firstTick},
                   {"impact", "material"},
                   {"url", ""},
                   {"id", "0.5"},
                   {"intensity", 1.0},
                   {"color", 0u},
                   {"size", 5.0},
                   {"m", material}}};
    const auto at = [](double s) {
        return rt::Point{kWidth / 2 + (300 + 40 * std::sin(s / 9)) * std::cos(s / 31),
                         kHeight / 2 + (300 + 40 * std::sin(s / 7)) * std::sin(s / 23)};
    };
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

// Arguments: the material (0 web, 1 long fur) and the points before the measured movements. A
// replay tool takes up the stroke after them without drawing them, as after a snapshot, then
// draws one movement per iteration; twenty iterations add 100 points to the stroke.
void BM_MaterialMovement(benchmark::State& state) {
    const auto document = widestDocument();
    const int before = int(state.range(1));
    const int measured = int(state.max_iterations);
    const Impact impact = scribble(materialOf(state), 0, before / kPointsPerMove + 1 + measured);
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

// A web stroke over the 950 ticks after the base, then a short stroke whose filing takes a snapshot.
// Undoing the short stroke restores the base and replays the web stroke whole. Argument: points per
// tick, five for a fast finger (4,745 points in all), one for a slow one (949).
void BM_WorstUndoWithMaterial(benchmark::State& state) {
    const Storage storage;
    const auto document = widestDocument();
    const auto fileMaterial = [&document](Impact impact) {
        auto entry =
            std::make_shared<ToolEntry>(MaterialTool::type(), document.get(), document->activeLayer());
        entry->setEntryPoints(std::move(impact));
        NewTimeMachine::putEntry(entry);
    };
    fileMaterial(scribble("web", 0, kWindowTicks - 1, int(state.range(0))));
    fileMaterial(scribble("web", kWindowTicks + 1, 10));
    for (auto _ : state) {
        NewTimeMachine::undo();
        state.PauseTiming();
        NewTimeMachine::redo();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_MaterialMovement)
    ->ArgsProduct({{0, 1}, {500, 2000}})
    ->ArgNames({"material", "points"})
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorstUndoWithMaterial)
    ->Arg(5)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
