#include "HistoryBench.h"
#include "PhoneApplication.h"

#include "app/history/ImpactJournal.h"
#include "app/DocumentContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HeadlessHost.h"

#include <QCoreApplication>

#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>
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

// The heap the allocator has handed out and not had back, in bytes.
double heapInUse() {
    return double(mallinfo2().uordblks);
}

// What one history entry keeps in the running workspace on the phone: short pencil strokes painted
// with a finger, each filed, journalled and shown, the heap in use after them less the heap before,
// per stroke; and the same over the second half of the strokes only, which leaves out what the
// painting holds once (a snapshot being written, caches). Argument: strokes.
void BM_HeapPerEntryInTheWorkspace(benchmark::State& state) {
    const int strokes = int(state.range(0));
    double perEntry = 0, marginal = 0;
    for (auto _ : state) {
        const TempFolders folders(TempFolders::Application::Kept);
        rt::HeadlessHost host({kScreenWidth, kScreenHeight});
        const auto controller = startOnPhone();
        host.stage().addChild(controller);
        const auto run = [&host](int ms) {
            for (int t = 0; t < ms; t += 10) {
                host.advance(10);
                QCoreApplication::processEvents();
            }
        };
        run(3000);
        const auto screen = [&](rt::Point document) {
            return controller->documentContainer()->layerContainer()->localToGlobal(document);
        };
        const auto paint = [&](int s) {
            host.touchDown(1, screen(wavyStroke(s * 11)));
            for (int i = 1; i <= 10; ++i) {
                host.advance(16);
                host.touchMove(1, screen(wavyStroke(s * 11 + i)));
            }
            host.touchUp(1, screen(wavyStroke(s * 11 + 10)));
            host.advance(16);
        };
        paint(0);
        run(500);
        malloc_trim(0);
        const double before = heapInUse();
        for (int s = 1; s <= strokes / 2; ++s)
            paint(s);
        run(1000);
        malloc_trim(0);
        const double half = heapInUse();
        for (int s = strokes / 2 + 1; s <= strokes; ++s)
            paint(s);
        run(1000);
        malloc_trim(0);
        perEntry = (heapInUse() - before) / strokes;
        marginal = (heapInUse() - half) / (strokes - strokes / 2);
    }
    state.counters["heap_KB_per_entry"] = perEntry / 1024;
    state.counters["second_half_KB_per_entry"] = marginal / 1024;
}

// What a stroke brought back from the journal at a start keeps: the heap its decoded records take,
// per stroke of 30 samples. Argument: strokes.
void BM_HeapPerRestoredEntry(benchmark::State& state) {
    const int strokes = int(state.range(0));
    std::vector<QByteArray> entries;
    for (int s = 0; s < strokes; ++s) {
        velmora::history::ImpactJournal::Filing filing{"pencil", "PencilTool", 0, {}, {}, {}, {}};
        filing.points = sweep(1 + s * (kSamplesPerStroke + 1), kSamplesPerStroke, s);
        entries.push_back(velmora::history::ImpactJournal::encode(filing));
    }
    double perEntry = 0;
    for (auto _ : state) {
        std::vector<velmora::history::ImpactJournal::Filing> restored;
        restored.reserve(entries.size());
        malloc_trim(0);
        const double before = heapInUse();
        for (const QByteArray& entry : entries)
            restored.push_back(*velmora::history::ImpactJournal::decode(entry));
        malloc_trim(0);
        perEntry = (heapInUse() - before) / strokes;
    }
    state.counters["heap_KB_per_entry"] = perEntry / 1024;
}

} // namespace

BENCHMARK(BM_HeapPerRestoredEntry)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_HeapPerEntryInTheWorkspace)->Arg(300)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);


BENCHMARK(BM_PeakMemoryWhileFiling)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
