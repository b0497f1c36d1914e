#include "HeadlessWorkspace.h"
#include "PhoneApplication.h"
#include "app/DocumentContainer.h"
#include "app/history/NewTimeMachine.h"
#include "app/layers/bitmaplayer/IBitmapLayer.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/render/FramePainter.h"
#include "runtime/render/Raster.h"

#include <QCoreApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <vector>

// The frame of the application's own workspace on a 1080 x 1920 phone screen while a finger paints
// with the default tool (the pencil) or the first brush: the real stage with the canvas at its fit
// scale, the toolbars, panels and text fields the workspace has. Beside it, the floor of any full
// repaint: the frame copied once. And the whole workspace repainted at rest. Then undo, redo and
// seek at the end of a painting as the user sees them, on three screens, each step timed to the
// frame that shows it, beside Qt's bilinear scaling of the canvas to the same place.
namespace {

using bench::kScreenHeight;
using bench::kScreenWidth;
using bench::Workspace;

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

QSize screenOf(const benchmark::State& state) {
    return {int(state.range(0)), int(state.range(1))};
}

// Undo (0), redo (1) or a seek (2) at the end of a painting of 300 strokes, timed from the step to
// the frame that shows it: undo and redo take turns, one of them timed; a seek goes back and forth
// between the middle of the painting and its end.
void BM_WorkspaceHistoryStep(benchmark::State& state) {
    using velmora::history::NewTimeMachine;
    Workspace workspace(screenOf(state));
    if (!workspace.ready()) {
        state.SkipWithError("the workspace was not built");
        return;
    }
    workspace.paintStrokes(300);
    rt::HeadlessHost& host = workspace.host();
    const int kind = int(state.range(2));
    bool back = true;
    const auto step = [&] {
        if (kind == 2)
            NewTimeMachine::setProgress(back ? 0.5 : 1.0);
        else if (back)
            NewTimeMachine::undo();
        else
            NewTimeMachine::redo();
        benchmark::DoNotOptimize(host.render().constBits());
        back = !back;
    };
    for (auto _ : state) {
        if (kind == 1) {
            state.PauseTiming();
            step();
            state.ResumeTiming();
        }
        step();
        if (kind == 0) {
            state.PauseTiming();
            step();
            state.ResumeTiming();
        }
    }
}

// The reference: Qt's bilinear scaling of the workspace's canvas to its place on the screen.
void BM_QtBilinearCanvas(benchmark::State& state) {
    Workspace workspace(screenOf(state));
    if (!workspace.ready()) {
        state.SkipWithError("the workspace was not built");
        return;
    }
    QImage frame(screenOf(state), QImage::Format_RGB32);
    const QImage& canvas = workspace.canvas().image();
    const QTransform place = workspace.canvasPlace();
    for (auto _ : state) {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(place);
        painter.drawImage(QPointF(0, 0), canvas);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["scale"] = place.m11();
}

// The frame after every pixel of the canvas changed, as an undo of a whole-canvas step shows it.
void BM_WorkspaceCanvasChange(benchmark::State& state) {
    Workspace workspace(screenOf(state));
    if (!workspace.ready()) {
        state.SkipWithError("the workspace was not built");
        return;
    }
    rt::HeadlessHost& host = workspace.host();
    auto& canvas = const_cast<rt::Raster&>(workspace.canvas());
    host.render();
    for (auto _ : state) {
        canvas.changed();
        benchmark::DoNotOptimize(host.render().constBits());
    }
}

// The canvas alone at its place on the screen after every pixel of it changed: the resample to the
// screen's scale and its copy into the frame, the same work as BM_QtBilinearCanvas.
void BM_CanvasChangeAtScale(benchmark::State& state) {
    Workspace workspace(screenOf(state));
    if (!workspace.ready()) {
        state.SkipWithError("the workspace was not built");
        return;
    }
    auto canvas = workspace.canvas().clone();
    auto stage = rt::Stage::create(screenOf(state).width(), screenOf(state).height());
    auto shown = stage->addChild(rt::Bitmap::create(canvas, true));
    const QTransform place = workspace.canvasPlace();
    rt::Matrix matrix;
    matrix.scale(place.m11(), place.m22());
    matrix.translate(place.dx(), place.dy());
    shown->setMatrix(matrix);
    QImage frame(screenOf(state), QImage::Format_RGB32);
    rt::FramePainter painter;
    painter.paint(*stage, frame);
    for (auto _ : state) {
        canvas->changed();
        benchmark::DoNotOptimize(painter.paintIfChanged(*stage, frame));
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

// The three screens of the history benchmarks, each run as often.
void onThreeScreens(benchmark::internal::Benchmark* benchmark, const std::vector<std::int64_t>& kinds) {
    for (const QSize screen : {QSize(1080, 1920), QSize(1536, 2048), QSize(2560, 1600)})
        for (const std::int64_t kind : kinds)
            benchmark->Args({screen.width(), screen.height(), kind});
    benchmark->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_WorkspaceFrameDuringStroke)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WorkspaceWholeFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
// Arguments: the screen's width and height, then the kind of step (0 for the canvas benchmarks).
BENCHMARK(BM_QtBilinearCanvas)->Apply([](auto* b) { onThreeScreens(b, {0}); });
BENCHMARK(BM_CanvasChangeAtScale)->Apply([](auto* b) { onThreeScreens(b, {0}); });
BENCHMARK(BM_WorkspaceCanvasChange)->Apply([](auto* b) { onThreeScreens(b, {0}); });
BENCHMARK(BM_WorkspaceHistoryStep)->Apply([](auto* b) { onThreeScreens(b, {0, 1, 2}); });
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
