#include "HistoryBench.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

// Memory as a painting grows: the process's peak resident size while pencil strokes are filed one
// after another on the widest document, a snapshot file being written about every 950 ticks, as
// the fingers lift. Beside it, the size of one canvas, the least a snapshot costs while it is made.
namespace {

using namespace bench;

// The process's resident size at its peak since the last reset, in megabytes, from the kernel.
double peakResidentMB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

// Brings the peak down to the present resident size.
void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

constexpr int kSamplesPerStroke = 30;
constexpr int kWriteMs = 150;

// Argument: the strokes filed. One iteration files them all in a fresh painting.
void BM_PeakMemoryWhileFiling(benchmark::State& state) {
    const int strokes = int(state.range(0));
    double peak = 0, growth = 0, snapshots = 0;
    for (auto _ : state) {
        const Storage storage;
        const auto document = widestDocument();
        resetPeak();
        const double before = peakResidentMB();
        for (int s = 0; s < strokes; ++s) {
            const std::size_t taken = NewTimeMachine::snapshots().size();
            file(*document, sweep(1 + s * (kSamplesPerStroke + 1), kSamplesPerStroke, s));
            // A finger takes seconds to paint the strokes between two snapshots: the write is
            // long done before the next.
            if (NewTimeMachine::snapshots().size() != taken)
                std::this_thread::sleep_for(std::chrono::milliseconds(kWriteMs));
        }
        peak = peakResidentMB();
        growth = peak - before;
        snapshots = double(NewTimeMachine::snapshots().size());
    }
    state.counters["peak_MB"] = peak;
    state.counters["growth_MB"] = growth;
    state.counters["snapshots"] = snapshots;
    state.counters["canvas_MB"] = kWidth * kHeight * 4 / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BM_PeakMemoryWhileFiling)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
