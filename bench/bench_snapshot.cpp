#include "HistoryBench.h"

#include "app/tools/brushtool/BrushTool.h"
#include "app/utils/TextureUtils.h"
#include "runtime/codecs/Zlib.h"
#include "runtime/render/Raster.h"
#include "runtime/services/Files.h"
#include "support/FakeSpace.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFile>
#include <QSize>
#include <benchmark/benchmark.h>
#include <cstring>
#include <unistd.h>

using velmora::utils::USerStorage;
using velmora::history::BitmapEntryManager;

namespace {

using velmora::tools::brushtool::BrushTool;

// The widest document: 2000 pixels across, a tall screen less the toolbar band.
constexpr int documentWidth = 2000, documentHeight = 1930;
constexpr qint64 kPlenty = 600'000'000, kShort = 1'000'000;

rt::Raster painting(int width = documentWidth, int height = documentHeight) {
    rt::Raster raster(width, height, false, 0xFFFFFFFF);
    for (int i = 0; i < 60; ++i)
        raster.fillRect({i * 31.0, i * 29.0, 400, 260}, 0xFF000000u | unsigned(i * 0x040507));
    return raster;
}

// A finger paints at about 60 moves a second, a tick each.
constexpr double kTicksPerMinute = 3600;
constexpr int kBrushSamples = 60;

// Draws a brush stroke of the largest tip, or a pencil line of the widest width, as a replay draws
// it, then files it, as a live stroke is.
void paintStroke(bench::ControllerStandIn& document, int stroke, bool pencil = false) {
    const double start = 1 + stroke * (kBrushSamples + 1);
    auto impact =
        pencil ? bench::sweep(start, kBrushSamples, stroke) : bench::brushSweep(start, kBrushSamples, stroke);
    impact.front().set("color", (0x3366CCu + unsigned(stroke) * 0x0B1F07u) & 0xFFFFFFu);
    velmora::tools::ToolClass& tool = pencil ? bench::PencilTool::type() : BrushTool::type();
    auto entry = std::make_shared<velmora::history::ToolEntry>(tool, &document, document.activeLayer());
    entry->setEntryPoints(std::move(impact));
    entry->applyTool(entry->firstTime() - 1, entry->recentTime() + 1);
    entry->clearTool();
    bench::NewTimeMachine::putEntry(entry);
}

// A canvas after a hundred such strokes, as a painting in progress looks.
const rt::Raster& paintedCanvas() {
    static const std::shared_ptr<rt::Raster> canvas = [] {
        const bench::Storage storage;
        const auto document = bench::widestDocument();
        for (int s = 0; s < 100; ++s)
            paintStroke(*document, s);
        return document->raster().clone();
    }();
    return *canvas;
}

// Argument 2 of the loads: the widest document, then the canvases of the three screens a painting is
// most often made on.
constexpr QSize kCanvasSizes[] = {{documentWidth, documentHeight}, {1080, 1920}, {1536, 2048}, {2560, 1600}};

// The brush strokes of paintedCanvas() over a whole canvas of size, repeated where it is larger.
std::shared_ptr<rt::Raster> texturedCanvas(QSize size) {
    if (size == QSize(documentWidth, documentHeight))
        return paintedCanvas().clone();
    auto canvas = std::make_shared<rt::Raster>(size.width(), size.height(), false, 0xFFFFFFFF);
    for (int y = 0; y < size.height(); y += documentHeight)
        for (int x = 0; x < size.width(); x += documentWidth)
            canvas->copyPixels(paintedCanvas(), paintedCanvas().rect(), {double(x), double(y)});
    return canvas;
}

// Argument 1 of the loads: the rectangles of painting() (0) or the brush strokes of paintedCanvas() (1),
// on the canvas of argument 2.
std::shared_ptr<rt::Raster> canvasOf(const benchmark::State& state) {
    const QSize size = kCanvasSizes[state.range(2)];
    return state.range(1) == 0 ? std::make_shared<rt::Raster>(painting(size.width(), size.height()))
                               : texturedCanvas(size);
}

// Snapshots in a temporary storage folder whose volume reports the given free space.
class Storage {
public:
    explicit Storage(qint64 bytesFree) {
        fakeBytesFree(folders_.path("storage"), bytesFree);
        USerStorage::init();
    }
    ~Storage() {
        BitmapEntryManager::removeAllEntries();
        rt::Volumes::setCurrent(nullptr);
    }

private:
    TempFolders folders_;
};

// Saves under one name: on file each save waits for the write before it, so this is the whole cost
// but for the deletion of the file each replaces, which a worker does meanwhile.
void BM_SaveSnapshot(benchmark::State& state) {
    const Storage storage(state.range(0));
    const rt::Raster canvas = painting();
    for (auto _ : state)
        benchmark::DoNotOptimize(BitmapEntryManager::saveEntry(canvas, "sc/bench"));
    BitmapEntryManager::finishWrites();
}

// What the interface thread spends at the finger's lift: the save, without the write behind it.
void BM_SaveSnapshotOnTheInterfaceThread(benchmark::State& state) {
    const Storage storage(kPlenty);
    const rt::Raster canvas = painting();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BitmapEntryManager::saveEntry(canvas, "sc/bench"));
        state.PauseTiming();
        BitmapEntryManager::finishWrites();
        state.ResumeTiming();
    }
}

// The floor under a save: the pixels copied once and written to a file of the same size.
void BM_MemcpyAndWrite(benchmark::State& state) {
    const Storage storage(kPlenty);
    const rt::Raster canvas = painting();
    const QString path = USerStorage::tempStorageDirectory() + "/sc/plain";
    rt::Files::makeFolder(USerStorage::tempStorageDirectory() + "/sc");
    for (auto _ : state) {
        QByteArray bytes(canvas.image().sizeInBytes(), Qt::Uninitialized);
        std::memcpy(bytes.data(), canvas.image().constBits(), std::size_t(bytes.size()));
        benchmark::DoNotOptimize(rt::Files::writeScratch(path, bytes));
    }
}

// The floor under a durable save: the same copy and file, and the file synced to the disk.
void BM_MemcpyWriteAndSync(benchmark::State& state) {
    const Storage storage(kPlenty);
    const rt::Raster canvas = painting();
    rt::Files::makeFolder(USerStorage::tempStorageDirectory() + "/sc");
    QFile file(USerStorage::tempStorageDirectory() + "/sc/synced");
    for (auto _ : state) {
        QByteArray bytes(canvas.image().sizeInBytes(), Qt::Uninitialized);
        std::memcpy(bytes.data(), canvas.image().constBits(), std::size_t(bytes.size()));
        const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                             file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
        file.close();
        benchmark::DoNotOptimize(written);
    }
}

// The floor under a load: the file read whole and its pixels copied once into a picture.
void BM_ReadAndMemcpy(benchmark::State& state) {
    const Storage storage(kPlenty);
    BitmapEntryManager::saveEntry(painting(), "sc/bench");
    BitmapEntryManager::finishWrites();
    const QString path = USerStorage::tempStorageDirectory() + "/sc/bench";
    for (auto _ : state) {
        const auto bytes = rt::Files::read(path);
        QImage picture(documentWidth, documentHeight, QImage::Format_RGB32);
        std::memcpy(picture.bits(), bytes->constData() + 16, std::size_t(picture.sizeInBytes()));
        benchmark::DoNotOptimize(picture.constBits());
    }
}

// Disk for snapshots as a painting grows: strokes drawn and filed one after another, each taking the
// snapshots the history places; the files' bytes per stroke and per minute of painting once written.
// Arguments: the strokes; brush strokes of the largest tip, whose texture covers the canvas (0), or
// pencil lines of the widest width (1).
void BM_SnapshotBytesOnDisk(benchmark::State& state) {
    const int strokes = int(state.range(0));
    double bytes = 0, ticks = 0, snapshots = 0;
    for (auto _ : state) {
        const bench::Storage storage;
        const auto document = bench::widestDocument();
        for (int s = 0; s < strokes; ++s)
            paintStroke(*document, s, state.range(1) == 1);
        BitmapEntryManager::finishWrites();
        const QDir folder(USerStorage::tempStorageDirectory() + "/sc");
        bytes = 0;
        for (const QFileInfo& file : folder.entryInfoList(QDir::Files))
            bytes += double(file.size());
        ticks = bench::NewTimeMachine::globalBounds()->finish;
        snapshots = double(bench::NewTimeMachine::snapshots().size());
    }
    state.counters["bytes_per_stroke"] = bytes / strokes;
    state.counters["bytes_per_minute"] = bytes / (ticks / kTicksPerMinute);
    state.counters["snapshots"] = snapshots;
}

void BM_LoadSnapshot(benchmark::State& state) {
    const auto canvas = canvasOf(state);
    const Storage storage(state.range(0));
    BitmapEntryManager::saveEntry(*canvas, "sc/bench");
    BitmapEntryManager::finishWrites();
    const QFileInfo file(USerStorage::tempStorageDirectory() + "/sc/bench");
    for (auto _ : state)
        benchmark::DoNotOptimize(BitmapEntryManager::getEntry("sc/bench"));
    state.counters["file_bytes"] = file.exists() ? double(file.size()) : 0;
}

// The reference for the load: the same canvas in an uncompressed file, as versions before compression
// wrote them, read with the checksum its journal recorded.
void BM_LoadUncompressedSnapshot(benchmark::State& state) {
    const auto canvas = canvasOf(state);
    const Storage storage(kPlenty);
    const QByteArray texture = velmora::utils::TextureUtils::encode(*canvas);
    rt::Files::write(USerStorage::tempStorageDirectory() + "/sc/earlier", texture);
    velmora::history::SnapshotFiles files;
    files.expectChecksum("sc/earlier", rt::Zlib::crc32(texture.constData(), texture.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(files.getEntry("sc/earlier"));
}

} // namespace

// Argument: bytes free on the storage volume; plenty writes files, short holds rasters in memory.
BENCHMARK(BM_SaveSnapshot)
    ->Arg(kPlenty)
    ->Arg(kShort)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveSnapshotOnTheInterfaceThread)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MemcpyAndWrite)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_MemcpyWriteAndSync)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadSnapshot)
    ->ArgsProduct({{kPlenty, kShort}, {0, 1}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadUncompressedSnapshot)
    ->ArgsProduct({{kPlenty}, {0, 1}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SnapshotBytesOnDisk)->ArgsProduct({{100}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndMemcpy)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
