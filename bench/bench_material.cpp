#include "HistoryBench.h"

#include "app/tools/materialtool/MaterialTool.h"
#include "app/utils/AppTimer.h"
#include "app/utils/configreader/datalayer/DataStorage.h"
#include "runtime/services/Folders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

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

// One live movement: how long the tool took, and whether the history took a snapshot after it.
struct Move {
    double ms = 0;
    bool snapshot = false;
};

// A finger drawing `moves` movements along path with the material tool, live, as the controller hands
// them over: each movement takes a tick, and its points are those the tool makes of it (five for
// the movements of about 20 pixels of a fast finger). Paced, a movement comes every frame of 60 per
// second, as a finger's do; otherwise at once after the last. The movements in order.
std::vector<Move> drawLive(ControllerStandIn& document, const char* material, int moves, Path path,
                           bool paced = false) {
    document.material =
        std::make_shared<velmora::utils::configreader::datalayer::DataStorage>(rt::Record{{"id", material}});
    const auto tool = MaterialTool::type().create(nullptr, {});
    tool->begin(document, {path(0)});
    std::vector<Move> done;
    QElapsedTimer clock;
    for (int move = 1; move <= moves; ++move) {
        const auto before = NewTimeMachine::snapshots().size();
        clock.start();
        tool->add({path(move)});
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        done.push_back({ms, NewTimeMachine::snapshots().size() > before});
        if (paced && ms < 1000.0 / 60)
            QThread::usleep((unsigned long)((1000.0 / 60 - ms) * 1000));
    }
    tool->end();
    return done;
}

// The long stroke and the short one of fileLongAndShortStroke drawn live instead, so that the
// history may take snapshots while the long one is drawn. The clock starts over, so that the
// strokes take the ticks the filed ones have.
void drawLongAndShortStroke(ControllerStandIn& document, const benchmark::State& state) {
    velmora::utils::AppTimer::reset();
    drawLive(document, materialOf(state), kWindowTicks - 1, pathOf(state));
    drawLive(document, materialOf(state), 10, wideLoop);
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
// half. Arguments as for BM_WorstUndoWithMaterial, and whether the strokes are filed whole (0, as a
// document brings them) or drawn live (1).
void BM_SeekIntoMaterialStroke(benchmark::State& state) {
    const Storage storage;
    const auto document = widestDocument();
    if (state.range(3) == 0)
        fileLongAndShortStroke(*document, state);
    else
        drawLongAndShortStroke(*document, state);
    state.counters["snapshots"] = double(NewTimeMachine::snapshots().size());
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

// The bytes of the snapshot files in the storage folder.
double snapshotBytes() {
    double bytes = 0;
    for (const QFileInfo& file : QDir(rt::Folders::storage() + "/sc").entryInfoList(QDir::Files))
        bytes += double(file.size());
    return bytes;
}

double medianOf(std::vector<double> ms) {
    if (ms.empty())
        return 0;
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The dense scribble of a fast finger drawn live on the widest document, with the history taking
// snapshots (1) or without a snapshot store (0): the median and the longest movement, the median of
// those after which a snapshot was taken, the snapshots and their bytes on disk per minute of
// scribbling at one movement a frame. Arguments: the material (of kMaterials), the snapshots and
// whether the movements come a frame apart (1) or at once (0).
void BM_LiveDenseScribble(benchmark::State& state) {
    for (auto _ : state) {
        const Storage storage;
        const auto document = widestDocument();
        if (state.range(1) == 0)
            NewTimeMachine::setSnapshotStore(nullptr);
        const auto moves =
            drawLive(*document, materialOf(state), kWindowTicks - 1, denseScribble, state.range(2) == 1);
        BitmapEntryManager::finishWrites();
        std::vector<double> all, snapshotting;
        for (const Move& move : moves)
            (move.snapshot ? snapshotting : all).push_back(move.ms);
        state.counters["snapshot_move_median_ms"] = medianOf(snapshotting);
        all.insert(all.end(), snapshotting.begin(), snapshotting.end());
        state.counters["move_median_ms"] = medianOf(all);
        state.counters["move_worst_ms"] = *std::max_element(all.begin(), all.end());
        state.counters["snapshots"] = double(NewTimeMachine::snapshots().size());
        const double minutes = double(moves.size()) / 60 / 60;
        state.counters["disk_bytes_per_minute"] = snapshotBytes() / minutes;
    }
}

// Every material on the dense scribble, filed whole and drawn live.
void everyMaterialDenseFiledAndLive(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1}, {5}, {0, 1}})
        ->ArgNames({"material", "dense", "perTick", "live"})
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
BENCHMARK(BM_SeekIntoMaterialStroke)->Apply(everyMaterialDenseFiledAndLive);
BENCHMARK(BM_LiveDenseScribble)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}, {0}})
    ->ArgsProduct({{5}, {0, 1}, {1}})
    ->ArgNames({"material", "snapshots", "paced"})
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
