#include "app/utils/USerStorage.h"
#include "app/history/BitmapEntryManager.h"
#include "runtime/render/Raster.h"
#include "runtime/services/Files.h"
#include "support/FakeSpace.h"
#include "support/TempFolders.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstring>
#include <unistd.h>

using velmora::utils::USerStorage;
using velmora::history::BitmapEntryManager;

namespace {

// The widest document: 2000 pixels across, a tall screen less the toolbar band.
constexpr int documentWidth = 2000, documentHeight = 1930;
constexpr qint64 kPlenty = 600'000'000, kShort = 1'000'000;

rt::Raster painting() {
    rt::Raster raster(documentWidth, documentHeight, false, 0xFFFFFFFF);
    for (int i = 0; i < 60; ++i)
        raster.fillRect({i * 31.0, i * 29.0, 400, 260}, 0xFF000000u | unsigned(i * 0x040507));
    return raster;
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

void BM_LoadSnapshot(benchmark::State& state) {
    const Storage storage(state.range(0));
    BitmapEntryManager::saveEntry(painting(), "sc/bench");
    for (auto _ : state)
        benchmark::DoNotOptimize(BitmapEntryManager::getEntry("sc/bench"));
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
    ->Arg(kPlenty)
    ->Arg(kShort)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadAndMemcpy)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
