#include "PhoneApplication.h"
#include "runtime/host/WindowHost.h"
#include "runtime/time/FrameLoop.h"

#include <QAbstractEventDispatcher>
#include <benchmark/benchmark.h>

// Idle: the application's workspace in a real window host of 1080 x 1920 on the offscreen platform,
// left alone for ten seconds of real time after its start-up animations have ended. Counted: the
// times the event loop woke from a wait, and the frames run meanwhile.
namespace {

constexpr int kIdleMs = 10000;

void BM_IdleWorkspace(benchmark::State& state) {
    const TempFolders folders(TempFolders::Application::Kept);
    rt::WindowHost window({bench::kScreenWidth, bench::kScreenHeight});
    const auto controller = bench::startOnPhone();
    window.stage().addChild(controller);
    window.show();
    if (!bench::runUntilWorkspace(*controller)) {
        state.SkipWithError("the workspace was not built");
        return;
    }
    int wakeUps = 0;
    const auto counting = QObject::connect(QAbstractEventDispatcher::instance(),
                                           &QAbstractEventDispatcher::awake, [&] { ++wakeUps; });
    std::uint64_t frames = 0;
    for (auto _ : state) {
        wakeUps = 0;
        const std::uint64_t before = rt::FrameLoop::framesCompleted();
        bench::runFor(kIdleMs);
        frames = rt::FrameLoop::framesCompleted() - before;
    }
    QObject::disconnect(counting);
    state.counters["wake_ups"] = wakeUps;
    state.counters["frames_run"] = double(frames);
    state.counters["frame_timer_running"] = window.runsFrames();
}

} // namespace

// One iteration: ten seconds of real time.
BENCHMARK(BM_IdleWorkspace)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
