#include "PhoneApplication.h"
#include "app/DocumentContainer.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/render/FramePainter.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstring>

// The frame of the application's own workspace on a 1080 x 1920 phone screen while a finger paints
// with the default tool (the pencil) or the first brush: the real stage with the canvas at its fit
// scale, the toolbars, panels and text fields the workspace has. Beside it, the floor of any full
// repaint: the frame copied once. And the whole workspace repainted at rest.
namespace {

using bench::kScreenHeight;
using bench::kScreenWidth;

// The application started in storage folders of its own, run until its workspace is built.
class Workspace {
public:
    Workspace() {
        controller_ = bench::startOnPhone();
        host_.stage().addChild(controller_);
        run(3000);
    }

    bool ready() const { return controller_->phase() == velmora::Velmora::Phase::Workspace; }
    // Chooses the first brush from the brush list, which closes the list again.
    void takeBrush() {
        controller_->selectToolById(QStringLiteral("brush"));
        controller_->chooseBrush(controller_->brushes().at(0));
        run(1000);
    }
    rt::HeadlessHost& host() { return host_; }
    // A point of the document on the screen.
    rt::Point screen(rt::Point document) const {
        return controller_->documentContainer()->layerContainer()->localToGlobal(document);
    }

private:
    void run(int ms) {
        for (int t = 0; t < ms; t += 10) {
            host_.advance(10);
            QCoreApplication::processEvents();
        }
        host_.render();
    }

    TempFolders folders_{TempFolders::Application::Kept};
    rt::HeadlessHost host_{QSize(kScreenWidth, kScreenHeight)};
    std::shared_ptr<velmora::Velmora> controller_;
};

// Each iteration moves the finger one sample along a wavy line, untimed, and times the paint of
// the frame that shows it; the argument is 1 for the brush.
void BM_WorkspaceFrameDuringStroke(benchmark::State& state) {
    Workspace workspace;
    if (!workspace.ready()) {
        state.SkipWithError("the workspace was not built");
        return;
    }
    if (state.range(0) == 1)
        workspace.takeBrush();
    rt::HeadlessHost& host = workspace.host();
    int sample = 0;
    const auto next = [&] {
        ++sample;
        return workspace.screen(bench::wavyStroke(sample));
    };
    host.touchDown(0, next());
    host.render();
    for (auto _ : state) {
        state.PauseTiming();
        host.touchMove(0, next());
        host.advance(8);
        state.ResumeTiming();
        benchmark::DoNotOptimize(host.render().constBits());
    }
    host.touchUp(0, next());
}

// The whole workspace repainted at rest, as after a resize or a rotation of the screen.
void BM_WorkspaceWholeFrame(benchmark::State& state) {
    Workspace workspace;
    if (!workspace.ready()) {
        state.SkipWithError("the workspace was not built");
        return;
    }
    QImage frame(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    rt::FramePainter painter;
    for (auto _ : state) {
        painter.paint(workspace.host().stage(), frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void BM_FrameCopy(benchmark::State& state) {
    const QImage frame(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    QImage target(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        std::memcpy(target.bits(), frame.constBits(), std::size_t(frame.sizeInBytes()));
        benchmark::DoNotOptimize(target.constBits());
    }
}

} // namespace

BENCHMARK(BM_WorkspaceFrameDuringStroke)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WorkspaceWholeFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
