#include "PhoneApplication.h"
#include "app/DocumentContainer.h"
#include "app/history/ImpactJournal.h"
#include "app/history/PaintingLibrary.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/services/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <cmath>

// Opening a painting of 1,000 strokes from the library on a 1080 x 1920 phone, timed from the tap's
// request to the frame that shows the canvas: its journal and snapshots move back and the canvas is
// rebuilt from its newest snapshot. Beside it, the same painting whose snapshots were lost, rebuilt
// from the blank start, stroke by stroke.
namespace {

using velmora::history::PaintingLibrary;

constexpr int kStrokes = 1000;

class Library {
public:
    Library() {
        controller_ = bench::startOnPhone();
        host_.stage().addChild(controller_);
        run(3000);
        paint();
        controller_->startFreshPainting();
        run(100);
    }
    bool ready() const { return PaintingLibrary::documents().size() == 1; }
    // The one document of the library: the painting, or after an open the one put away for it.
    QString document() const { return PaintingLibrary::documents().front().id; }
    bool open(const QString& id) {
        const bool opened = controller_->openPainting(id);
        benchmark::DoNotOptimize(host_.render().constBits());
        return opened;
    }
    // Puts the painting back into the library; the canvas it leaves is empty, so nothing else is kept.
    void putBack() { controller_->startFreshPainting(); }

private:
    rt::Point screen(rt::Point document) const {
        return controller_->documentContainer()->layerContainer()->localToGlobal(document);
    }
    // Short strokes across the canvas, each in a place of its own.
    void paint() {
        for (int s = 0; s < kStrokes; ++s) {
            const rt::Point from{60.0 + (s * 37) % 500, 120.0 + (s * 53) % 700};
            const auto at = [&](int i) { return screen({from.x + i * 8.0, from.y + 20 * std::sin((s + i) * 0.4)}); };
            host_.touchDown(0, at(0));
            for (int i = 1; i <= 4; ++i) {
                host_.advance(10);
                host_.touchMove(0, at(i));
            }
            host_.touchUp(0, at(4));
            host_.advance(10);
        }
        run(500);
    }
    void run(int ms) {
        for (int t = 0; t < ms; t += 10) {
            host_.advance(10);
            QCoreApplication::processEvents();
        }
        host_.render();
    }

    TempFolders folders_{TempFolders::Application::Kept};
    rt::HeadlessHost host_{QSize(bench::kScreenWidth, bench::kScreenHeight)};
    std::shared_ptr<velmora::Velmora> controller_;
};

// Argument 1: the document's snapshot files are deleted before each open, as if they were lost.
void BM_OpenPaintingFromLibrary(benchmark::State& state) {
    Library library;
    if (!library.ready()) {
        state.SkipWithError("the painting did not go into the library");
        return;
    }
    const bool withoutSnapshots = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        const QString id = library.document();
        if (withoutSnapshots)
            rt::Files::remove(QDir(PaintingLibrary::documentFolder(id)).filePath("sc"));
        state.ResumeTiming();
        if (!library.open(id)) {
            state.SkipWithError("the painting did not open");
            return;
        }
        state.PauseTiming();
        library.putBack();
        state.ResumeTiming();
    }
    // The strokes filed: a touch that began on a control painted none.
    const QString journal = QDir(PaintingLibrary::documentFolder(library.document())).filePath("journal/impacts");
    state.counters["strokes"] = double(velmora::history::ImpactJournal::filingsOf(*rt::Files::read(journal)).size());
}

} // namespace

BENCHMARK(BM_OpenPaintingFromLibrary)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
