#include "HistoryBench.h"

#include "app/tools/brushtool/BrushTool.h"
#include "app/utils/AppTimer.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <set>
#include <vector>

// A long painting: 5,000 pencil strokes drawn by one to four fingers at once, each finger lifting
// and landing again, so that with several fingers another stroke is nearly always being drawn when
// one is filed. Then the worst and the typical undo, redo and seek, each timed on its own: undos
// from the end, the redos back, and seeks to random places, some inside strokes. The same with
// brush strokes of two to four fingers drawn live through the brush tool, whose overlapping strokes
// draw into the raster while the others are filed.
namespace {

using namespace bench;

constexpr int kStrokes = 5000;
constexpr int kSamples = 12;
constexpr int kLift = 2;
constexpr int kSteps = 120;

struct Live {
    Impact impact;
    double ends = 0;
};

// Files the strokes as the fingers lift, each begun as its finger lands.
void paint(ControllerStandIn& document, int fingers) {
    const int period = kSamples + kLift;
    std::vector<Live> live(static_cast<std::size_t>(fingers));
    std::vector<double> nextStart(static_cast<std::size_t>(fingers));
    for (int f = 0; f < fingers; ++f)
        nextStart[std::size_t(f)] = 1 + f * period / fingers;
    for (int filed = 0, started = 0; filed < kStrokes;) {
        const auto f = std::size_t(std::min_element(nextStart.begin(), nextStart.end()) - nextStart.begin());
        const double tick = nextStart[f];
        // Fingers whose strokes end before this one lands lift first, in the order they end.
        for (;;) {
            auto lifting = std::min_element(live.begin(), live.end(), [](const Live& a, const Live& b) {
                return (a.impact.empty() ? 1e18 : a.ends) < (b.impact.empty() ? 1e18 : b.ends);
            });
            if (lifting->impact.empty() || lifting->ends > tick)
                break;
            NewTimeMachine::endStroke(&lifting->impact);
            file(document, std::move(lifting->impact));
            lifting->impact.clear();
            ++filed;
        }
        if (started < kStrokes && live[f].impact.empty()) {
            live[f] = {sweep(tick, kSamples, started), tick + kSamples};
            NewTimeMachine::beginStroke(&live[f].impact);
            ++started;
        }
        nextStart[f] = started < kStrokes ? tick + period : 1e18;
        if (started >= kStrokes &&
            std::all_of(live.begin(), live.end(), [](const Live& l) { return l.impact.empty(); }))
            break;
    }
}

// The largest tip at full size, turning with the stroke.
const rt::Record kBrush{{"url", "media/brushes/b_07.png"}, {"intensity", 0.8}, {"color", 0x3366CCu},
                        {"size", 1.0}, {"br", 2}};

// Draws the strokes of paint() with brush tools, live: at every step each finger lands, moves or
// lifts, each move taking the clock's next tick as the controller's input does. The clock starts
// over, so that the time line begins where the painting does.
void paintLive(ControllerStandIn& document, int fingers) {
    velmora::utils::AppTimer::reset();
    const int period = kSamples + kLift;
    std::vector<std::shared_ptr<velmora::tools::ITool>> tools;
    for (int f = 0; f < fingers; ++f)
        tools.push_back(velmora::tools::brushtool::BrushTool::type().create(nullptr, kBrush));
    std::vector<Impact> paths(static_cast<std::size_t>(fingers));
    int started = 0, filed = 0;
    for (int step = 0; filed < started || started < kStrokes; ++step)
        for (int f = 0; f < fingers; ++f) {
            const int phase = step - f * period / fingers;
            if (phase < 0)
                continue;
            velmora::tools::ITool& tool = *tools[std::size_t(f)];
            Impact& path = paths[std::size_t(f)];
            const int at = phase % period;
            if (at == 0 && started < kStrokes) {
                path = sweep(0, kSamples, started++);
                tool.begin(document, {velmora::tools::positionOf(path[1]), f});
            } else if (at > 0 && at < kSamples && !path.empty()) {
                tool.add({velmora::tools::positionOf(path[std::size_t(at) + 1]), f});
            } else if (at == kSamples && !path.empty()) {
                tool.end();
                path.clear();
                ++filed;
            }
        }
}

// The samples of every stroke on the time line.
std::size_t samplesFiled() {
    std::set<const ToolEntry*> seen;
    std::size_t samples = 0;
    for (const auto& [cell, entries] : NewTimeMachine::cells())
        for (const auto& entry : entries)
            if (seen.insert(entry.get()).second)
                samples += entry->entryPoints().size() - 1;
    return samples;
}

// Milliseconds each call of step took, sorted.
template <typename Step> std::vector<double> timed(int times, Step step) {
    std::vector<double> ms;
    QElapsedTimer clock;
    for (int i = 0; i < times; ++i) {
        clock.start();
        step(i);
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}

void report(benchmark::State& state, const char* what, const std::vector<double>& ms) {
    state.counters[std::string(what) + "_median_ms"] = ms[ms.size() / 2];
    state.counters[std::string(what) + "_worst_ms"] = ms.back();
}

// Arguments: the fingers, and whether they draw pencil strokes filed as drawn (0) or brush strokes
// live (1).
void BM_LongPaintingUndoRedoSeek(benchmark::State& state) {
    for (auto _ : state) {
        const Storage storage;
        const auto document = widestDocument();
        if (state.range(1) == 0)
            paint(*document, int(state.range(0)));
        else
            paintLive(*document, int(state.range(0)));
        BitmapEntryManager::finishWrites();
        state.counters["snapshots"] = double(NewTimeMachine::snapshots().size());
        state.counters["samples"] = double(samplesFiled());
        report(state, "undo", timed(kSteps, [](int) { NewTimeMachine::undo(); }));
        report(state, "redo", timed(kSteps, [](int) { NewTimeMachine::redo(); }));
        std::mt19937 random(5000);
        report(state, "seek", timed(kSteps / 2, [&random](int) {
                   NewTimeMachine::setProgress(std::uniform_real_distribution<double>(0, 1)(random));
               }));
    }
}

} // namespace

BENCHMARK(BM_LongPaintingUndoRedoSeek)
    ->ArgsProduct({{1, 2, 3, 4}, {0}})
    ->ArgsProduct({{2, 3, 4}, {1}})
    ->ArgNames({"fingers", "brush"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
