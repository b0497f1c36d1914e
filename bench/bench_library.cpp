#include "HeadlessWorkspace.h"
#include "app/history/ImpactJournal.h"
#include "app/history/PaintingLibrary.h"
#include "runtime/services/Files.h"

#include <QDir>
#include <benchmark/benchmark.h>

// Opening a painting of 1,000 strokes from the library on a 1080 x 1920 phone, timed from the
// request to the frame that shows the canvas: its journal and snapshots move back and the canvas is
// rebuilt from its newest snapshot. Beside it, the same painting whose snapshots were lost, rebuilt
// from the blank start stroke by stroke.
namespace {

using velmora::history::PaintingLibrary;

// The library's one document: the painting, or after an open and New, the same painting again.
QString document() {
    return PaintingLibrary::documents().front().id;
}

std::size_t strokesOf(const QString& id) {
    const auto journal =
        rt::Files::read(QDir(PaintingLibrary::documentFolder(id)).filePath("journal/impacts"));
    return journal ? velmora::history::ImpactJournal::filingsOf(*journal).size() : 0;
}

// Argument 1: the document's snapshot files are deleted before each open, as if they were lost.
void BM_OpenPaintingFromLibrary(benchmark::State& state) {
    bench::Workspace workspace;
    // One of the touches begins on a control and paints nothing: 1,000 strokes are filed.
    workspace.paintStrokes(1001);
    workspace.controller().startFreshPainting();
    if (!workspace.ready() || PaintingLibrary::documents().size() != 1) {
        state.SkipWithError("the painting did not go into the library");
        return;
    }
    const bool withoutSnapshots = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        const QString id = document();
        if (withoutSnapshots)
            rt::Files::remove(QDir(PaintingLibrary::documentFolder(id)).filePath("sc"));
        state.ResumeTiming();
        if (!workspace.controller().openPainting(id)) {
            state.SkipWithError("the painting did not open");
            return;
        }
        benchmark::DoNotOptimize(workspace.host().render().constBits());
        state.PauseTiming();
        // The canvas it leaves is empty, so nothing else goes into the library.
        workspace.controller().startFreshPainting();
        state.ResumeTiming();
    }
    state.counters["strokes"] = double(strokesOf(document()));
}

} // namespace

BENCHMARK(BM_OpenPaintingFromLibrary)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
