#include "HistoryBench.h"

#include "app/export/PaintingDocument.h"
#include "app/history/ImpactJournal.h"
#include "app/history/Painting.h"

#include <benchmark/benchmark.h>

using namespace bench;
using velmora::export_::PaintingDocument;
using velmora::history::ImpactJournal;
using velmora::history::TimeMachine;

namespace {

constexpr int kStrokes = 1000;
constexpr int kSamples = 20;

// A painting of 1,000 pencil sweeps on the widest document, filed as a finger files them (taking
// the snapshots a live painting takes), kept as the journal keeps them.
ImpactJournal::Kept paintedStrokes(ControllerStandIn& document) {
    ImpactJournal::Kept kept;
    TimeMachine& machine = document.ownPainting()->timeMachine();
    machine.setFilingListener([&kept](const TimeMachine::Filing& filing) {
        kept.filings.push_back({filing.entry.toolClass().kind(), filing.entry.toolClass().name(), filing.position,
                                filing.snapshot, std::nullopt, filing.entry.entryPoints(), std::nullopt});
    });
    for (int s = 0; s < kStrokes; ++s)
        file(document, sweep(1 + s * (kSamples + 1), kSamples, s));
    machine.setFilingListener(nullptr);
    return kept;
}

// The painting forgotten, as on a device that never saw it.
void forget(ControllerStandIn& document) {
    document.ownPainting()->journal().end();
    document.ownPainting()->timeMachine().reset();
}

// Opening the painting's document: reading and checking it, filing its strokes, replaying them
// and taking the snapshots again (their files written), and journalling them.
void BM_ImportDocument(benchmark::State& state) {
    const Storage storage;
    const auto document = widestDocument();
    const QByteArray bytes = PaintingDocument::of(paintedStrokes(*document), {}, {}, QSize(int(kWidth), int(kHeight))).encode();
    const std::size_t snapshots = NewTimeMachine::snapshots().size();
    for (auto _ : state) {
        state.PauseTiming();
        forget(*document);
        state.ResumeTiming();
        PaintingDocument::Read read = PaintingDocument::decode(bytes);
        document->ownPainting()->journal().adopt(std::move(read.document->strokes), *document);
        document->ownPainting()->snapshotFiles().finishWrites();
    }
    if (NewTimeMachine::snapshots().size() != snapshots)
        state.SkipWithError("the snapshots were not taken again");
    state.counters["snapshots"] = double(snapshots);
    state.counters["bytes"] = double(bytes.size());
}

// The reference: the same strokes filed without snapshots and replayed once onto a white canvas.
void BM_ReplayStrokesAlone(benchmark::State& state) {
    const Storage storage;
    const auto document = widestDocument();
    const ImpactJournal::Kept kept = paintedStrokes(*document);
    for (auto _ : state) {
        state.PauseTiming();
        forget(*document);
        std::vector<TimeMachine::Refiling> strokes;
        for (const ImpactJournal::Filing& filing : kept.filings) {
            auto entry = std::make_shared<ToolEntry>(PencilTool::type(), document.get(), document->activeLayer());
            entry->setEntryPoints(filing.points);
            strokes.push_back({std::move(entry), filing.position, std::nullopt, std::nullopt});
        }
        state.ResumeTiming();
        document->ownPainting()->timeMachine().refile(strokes);
    }
}

} // namespace

BENCHMARK(BM_ImportDocument)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReplayStrokesAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
