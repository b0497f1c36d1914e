#include "PhoneApplication.h"
#include "app/DocumentContainer.h"
#include "runtime/host/WindowHost.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointingDevice>
#include <QTimer>
#include <QtGui/qtestsupport_gui.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <random>
#include <vector>

// Touch to window: a finger paints with the default tool on the application's workspace in a real
// window host of 1080 x 1920 on the offscreen platform, about 125 moves a second (a fast finger,
// faster than the screen's 60 refreshes) or 50 (slower than the refresh), each injected through Qt's
// touch path. A move is timed from its injection to the end of the window update that shows it.
namespace {

using bench::kScreenHeight;
using bench::kScreenWidth;
constexpr int kMoveJitterMs = 4;
constexpr int kStrokeMs = 1000;

// The window host, telling when a window update has been painted.
class TimedWindow : public rt::WindowHost {
public:
    TimedWindow() : WindowHost({kScreenWidth, kScreenHeight}) {}
    std::function<void()> painted;

protected:
    void paintEvent(QPaintEvent* event) override {
        WindowHost::paintEvent(event);
        if (painted)
            painted();
    }
};

// A finger on a touch screen, delivered the way the platform delivers it.
class Finger : public QTest::QTouchEventSequence {
public:
    Finger(QWindow* window, QPointingDevice* device) : QTouchEventSequence(window, device, false) {}
};

// The application started in storage folders of its own in a shown window, run on real time until
// its workspace is built and the start-up animations are over. The title page was seen at an
// earlier start: it would take the first stroke.
class WindowWorkspace {
public:
    WindowWorkspace() {
        controller_ = bench::startOnPhone();
        window_.stage().addChild(controller_);
        window_.show();
        ready_ = bench::runUntilWorkspace(*controller_);
    }

    bool ready() const { return ready_; }
    TimedWindow& window() { return window_; }
    // A point of the document on the screen.
    QPoint screen(rt::Point document) const {
        return controller_->documentContainer()->layerContainer()->localToGlobal(document).toQt().toPoint();
    }

private:
    TempFolders folders_{TempFolders::Application::Kept};
    TimedWindow window_;
    std::shared_ptr<velmora::Velmora> controller_;
    bool ready_ = false;
};

// The latencies of the moves of one run, in milliseconds.
struct Latencies {
    std::vector<double> toWindow;
    std::vector<double> handled;
    int neverShown = 0;
    int windowUpdates = 0;

    static double percentile(std::vector<double> values, double share) {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
    }
};

// A move on its way to the window: when it was injected and the frame it found.
struct Waiting {
    qint64 injected;
    qint64 frameBefore;
};

// One stroke along a wavy line in real time. A move has reached the window at the end of the first
// window update that copies a frame painted since the move (every move stamps the canvas at once).
class Stroke {
public:
    Stroke(WindowWorkspace& workspace, QPointingDevice& device, Latencies& latencies, int moveIntervalMs)
        : workspace_(workspace), finger_(&workspace.window(), &device), latencies_(latencies),
          moveIntervalMs_(moveIntervalMs) {
        mover_.setTimerType(Qt::PreciseTimer);
        mover_.setSingleShot(true);
        QObject::connect(&mover_, &QTimer::timeout, &loop_, [this] { move(); });
        workspace_.window().painted = [this] { painted(); };
    }
    ~Stroke() {
        workspace_.window().painted = nullptr;
        latencies_.neverShown += int(waiting_.size());
    }

    void run() {
        clock_.start();
        finger_.press(0, next()).commit(false);
        armNext();
        loop_.exec();
    }

private:
    QPoint next() {
        ++sample_;
        return workspace_.screen(bench::wavyStroke(sample_));
    }

    // Moves that keep no step with the host's frame timer: each is due at its place in the stroke,
    // give or take up to 4 ms.
    void armNext() {
        const qint64 due =
            qint64(sample_) * moveIntervalMs_ - kMoveJitterMs + qint64(jitter_() % (2 * kMoveJitterMs + 1));
        mover_.start(int(std::max<qint64>(0, due - clock_.elapsed())));
    }

    void move() {
        if (sample_ > kStrokeMs / moveIntervalMs_) {
            finger_.release(0, next()).commit(false);
            QTimer::singleShot(100, &loop_, &QEventLoop::quit);
            return;
        }
        const QPoint to = next();
        // Waiting before the injection: a window update can run within it.
        waiting_.push_back({clock_.nsecsElapsed(), workspace_.window().frame().cacheKey()});
        const qint64 injected = waiting_.back().injected;
        finger_.move(0, to).commit(false);
        latencies_.handled.push_back(double(clock_.nsecsElapsed() - injected) / 1e6);
        armNext();
    }

    void painted() {
        ++latencies_.windowUpdates;
        const qint64 frame = workspace_.window().frame().cacheKey();
        std::erase_if(waiting_, [&](const Waiting& move) {
            if (frame == move.frameBefore)
                return false;
            latencies_.toWindow.push_back(double(clock_.nsecsElapsed() - move.injected) / 1e6);
            return true;
        });
    }

    WindowWorkspace& workspace_;
    Finger finger_;
    Latencies& latencies_;
    const int moveIntervalMs_;
    QEventLoop loop_;
    QTimer mover_;
    QElapsedTimer clock_;
    std::minstd_rand jitter_{1};
    std::vector<Waiting> waiting_;
    int sample_ = 0;
};

void BM_TouchToWindow(benchmark::State& state) {
    WindowWorkspace workspace;
    if (!workspace.ready()) {
        state.SkipWithError("the workspace was not built");
        return;
    }
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    Latencies latencies;
    QElapsedTimer strokes;
    strokes.start();
    for (auto _ : state)
        Stroke(workspace, *device, latencies, int(state.range(0))).run();
    state.counters["window_updates_per_s"] = latencies.windowUpdates * 1000.0 / double(strokes.elapsed());
    state.counters["median_ms"] = Latencies::percentile(latencies.toWindow, 0.5);
    state.counters["p95_ms"] = Latencies::percentile(latencies.toWindow, 0.95);
    state.counters["handled_median_ms"] = Latencies::percentile(latencies.handled, 0.5);
    state.counters["moves_never_shown"] = latencies.neverShown;
}

} // namespace

// Each iteration is one stroke of a second of real time; the argument is the time between two moves
// in milliseconds. The counters hold the latencies.
BENCHMARK(BM_TouchToWindow)->ArgName("move_ms")->Arg(8)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
