#include "app/export/HistoryReplay.h"
#include "app/export/VideoEncodingThread.h"
#include "app/export/VideoExport.h"
#include "app/tools/penciltool/PencilTool.h"
#include "support/ControllerStandIn.h"
#include "support/TempFolders.h"

#include <benchmark/benchmark.h>
#include <cmath>

// The time-lapse export of a 300-stroke painting on a phone-sized document, 15 seconds (450 frames),
// at 1x and 2x; beside it the encoder alone fed the same number of prepared frames, its floor.
namespace {

using velmora::export_::VideoEncodingThread;
using velmora::export_::VideoExport;
using velmora::export_::VideoRequest;
using velmora::testing::ControllerStandIn;
using velmora::tools::penciltool::PencilTool;

constexpr double kWidth = 720, kHeight = 1200;
constexpr int kStrokes = 300;
constexpr int kPrepared = 30;
constexpr int kFrames = 15 * VideoRequest::kFramesPerSecond;

velmora::tools::Impact stroke(int index) {
    const double start = 30.0 * index;
    velmora::tools::Impact impact{{{"h", true}, {"t", start}, {"impact", "pencil"}, {"url", ""}, {"id", "0.5"},
                                   {"intensity", 0.9}, {"color", (0x204080u * unsigned(index + 1)) & 0xFFFFFFu},
                                   {"size", 0.15}}};
    for (int i = 1; i <= 24; ++i) {
        const double x = 30 + std::fmod(index * 41.0 + i * 22, kWidth - 60);
        const double y = 30 + std::fmod(index * 67.0 + 60 * std::sin(i / 4.0), kHeight - 60);
        impact.push_back({{"p", rt::Record{{"x", x}, {"y", y}}}, {"t", start + i}});
    }
    return impact;
}

struct Painting {
    TempFolders folders{TempFolders::Application::Kept};
    std::shared_ptr<ControllerStandIn> owner = ControllerStandIn::painting(kWidth, kHeight);

    Painting() {
        owner->ownPainting()->timeMachine().setSnapshotStore(nullptr);
        for (int i = 0; i < kStrokes; ++i) {
            const auto impact = stroke(i);
            auto live = PencilTool::type().create(nullptr, impact.front());
            live->applyImpact(impact, owner.get(), owner->layer().get(),
                              {velmora::tools::timeOf(impact.front()), velmora::tools::timeOf(impact.back())});
            live->destroy();
            auto entry = std::make_shared<velmora::history::ToolEntry>(PencilTool::type(), owner.get(), owner->layer());
            entry->setEntryPoints(impact);
            owner->ownPainting()->timeMachine().putEntry(entry);
        }
    }
};

Painting& painting() {
    static Painting shared;
    return shared;
}

QString sizeOf(const benchmark::State& state) {
    return QStringLiteral("%1x").arg(state.range(0));
}

void BM_ExportVideo(benchmark::State& state) {
    Painting& p = painting();
    const auto request = VideoRequest::parse(sizeOf(state), "15");
    int frames = 0;
    for (auto _ : state) {
        const QString path = p.folders.path("video.mp4");
        const auto video = VideoExport::intoFile(*p.owner, *p.owner->ownPainting(), *request, path);
        if (video->runToEnd() != VideoExport::State::Finished)
            state.SkipWithError("the export failed");
        frames += video->frames();
        QFile::remove(path);
    }
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["frames"] = frames / double(state.iterations());
}
BENCHMARK(BM_ExportVideo)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Opening an export, which the interface thread waits for when start is pressed: the strokes
// copied and filed on the replay's painting, the encoder's thread started. The cancel that ends
// it waits for the encoder to open and is left out.
void BM_OpenExport(benchmark::State& state) {
    Painting& p = painting();
    const auto request = VideoRequest::parse(sizeOf(state), "15");
    for (auto _ : state) {
        auto video = VideoExport::intoFile(*p.owner, *p.owner->ownPainting(), *request, p.folders.path("opened.mp4"));
        state.PauseTiming();
        video.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenExport)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The frames of the export replayed, from opening the replay to the held end, without encoding:
// the export's other half.
void BM_ReplayFrames(benchmark::State& state) {
    Painting& p = painting();
    const auto request = VideoRequest::parse(sizeOf(state), "15");
    const double scale = request->placement(p.owner->documentSize())->scale;
    const int frames = request->replayFrames(kStrokes * 30.0);
    int rendered = 0;
    for (auto _ : state) {
        velmora::export_::HistoryReplay replay(*p.owner, *p.owner->ownPainting(), scale);
        for (int i = 1; i <= frames; ++i)
            benchmark::DoNotOptimize(replay.at(double(i) / frames).copy());
        rendered += frames;
    }
    state.counters["frames/s"] = benchmark::Counter(rendered, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayFrames)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// 450 frames of the video's size made beforehand: 30 stages of the same replay at the export's
// scale, each held for its share of the video, the last for the held second.
void BM_EncodePreparedFrames(benchmark::State& state) {
    Painting& p = painting();
    const auto request = VideoRequest::parse(sizeOf(state), "15");
    std::vector<QImage> prepared;
    {
        velmora::export_::HistoryReplay replay(*p.owner, *p.owner->ownPainting(),
                                               request->placement(p.owner->documentSize())->scale);
        for (int i = 1; i <= kPrepared; ++i)
            prepared.push_back(replay.at(double(i) / kPrepared).copy());
    }
    const int frames = kFrames;
    int encoded = 0;
    for (auto _ : state) {
        const QString path = p.folders.path("frames.mp4");
        {
            VideoEncodingThread encoder(path, *request->placement(p.owner->documentSize()), 0xFFFFFF);
            for (int i = 0; i < frames; ++i) {
                while (!encoder.hasRoom())
                    encoder.waitForProgress(5);
                encoder.add(prepared[std::min(kPrepared - 1, i * kPrepared / (kFrames - VideoRequest::kFramesPerSecond))]);
            }
            encoder.close();
            while (encoder.state() == VideoEncodingThread::State::Running)
                encoder.waitForProgress(5);
        }
        encoded += frames;
        QFile::remove(path);
    }
    state.counters["frames/s"] = benchmark::Counter(encoded, benchmark::Counter::kIsRate);
    state.counters["frames"] = encoded / double(state.iterations());
}
BENCHMARK(BM_EncodePreparedFrames)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
