#include "HistoryBench.h"
#include "app/DocumentContainer.h"
#include "app/export/GalleryFile.h"
#include "runtime/codecs/ImageCodec.h"
#include "runtime/render/Raster.h"
#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

using velmora::export_::GalleryFile;

namespace {

// The widest document: 2000 pixels across, a tall screen less the toolbar band.
constexpr int kWidth = 2000, kHeight = 1930;
constexpr int kQuality = 98;

// An opaque painting of overlapping coloured blocks with soft edges, as the bitmap layer holds it.
const rt::Raster& painting() {
    static const rt::Raster raster = [] {
        rt::Raster r(kWidth, kHeight, false, 0xFFFFFFFF);
        for (int i = 0; i < 60; ++i)
            r.fillRect({i * 31.0, i * 29.0, 400, 260}, 0xFF000000u | unsigned(i * 0x040507));
        for (int y = 0; y < kHeight; y += 3)
            for (int x = (y * 7) % 5; x < kWidth; x += 5)
                r.setPixel(x, y, unsigned((x * 13 + y * 7) & 0xFFFFFF));
        return r;
    }();
    return raster;
}

// The gallery save's work: the layer's raster encoded at quality 98 and written as a new file.
void BM_GallerySave(benchmark::State& state) {
    QTemporaryDir home;
    rt::Folders::setPaths({rt::Folders::application(), home.path(), home.path(), home.path()});
    const QDateTime when(QDate(2031, 12, 1), QTime(9, 5, 3));
    for (auto _ : state) {
        const auto jpeg = rt::ImageCodec::encodeJpeg(painting().image(), kQuality);
        const auto path = GalleryFile::write(*jpeg, when);
        benchmark::DoNotOptimize(path);
        state.PauseTiming();
        rt::Files::remove(*path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GallerySave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The encoder alone on the same raster with the same settings, for the ratio.
void BM_BareCompress(benchmark::State& state) {
    const QImage& image = painting().image();
    tjhandle encoder = tjInitCompress();
    for (auto _ : state) {
        unsigned char* jpeg = nullptr;
        unsigned long size = 0;
        tjCompress2(encoder, image.constBits(), image.width(), int(image.bytesPerLine()), image.height(),
                    TJPF_BGRX, &jpeg, &size, TJSAMP_420, kQuality, 0);
        benchmark::DoNotOptimize(size);
        tjFree(jpeg);
    }
    tjDestroy(encoder);
}
BENCHMARK(BM_BareCompress)->Unit(benchmark::kMillisecond)->UseRealTime();

// The framed export raster of the widest document with its painting and the watermark.
void BM_GetBitmapWithFrame(benchmark::State& state) {
    const auto document = bench::widestDocument();
    const auto container = velmora::DocumentContainer::create(*document);
    const auto layer =
        std::dynamic_pointer_cast<velmora::layers::bitmaplayer::BitmapLayer>(document->activeLayer());
    layer->bitmap()->copyPixels(painting(), painting().rect(), {0, 0});
    container->layerContainer()->addChild(layer);
    for (auto _ : state) {
        const auto raster = container->getBitmap(true);
        benchmark::DoNotOptimize(raster->getPixel32(5, 5));
    }
}
BENCHMARK(BM_GetBitmapWithFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
