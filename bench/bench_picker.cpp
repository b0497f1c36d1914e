#include "app/userinterface/pickers/BrushCustomList.h"
#include "app/utils/PictureResources.h"
#include "app/utils/configreader/factory/DataStorageFactory.h"
#include "runtime/host/HeadlessHost.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

using velmora::userinterface::pickers::BrushCustomList;

// The eighteen brush rows with thumbnails of their own size, as the configuration names them.
velmora::utils::configreader::datalayer::StorageList brushRows(pugi::xml_document& document) {
    QString xml = QStringLiteral("<brushes>");
    for (int n = 1; n <= 18; ++n) {
        const QString picture = QStringLiteral("bench_b_%1.png").arg(n, 2, 10, QLatin1Char('0'));
        velmora::utils::PictureResources::add(picture,
                                              std::make_shared<rt::Raster>(200, 69, true, 0xFF8E8A84u));
        xml += QStringLiteral("<brush><name>Brush %1</name><thumbnail><url>%2</url></thumbnail></brush>")
                   .arg(n)
                   .arg(picture);
    }
    document.load_string((xml + QStringLiteral("</brushes>")).toUtf8().constData());
    return *velmora::utils::configreader::factory::DataStorageFactory::getStorage(document)
                ->getStorageByPath(QStringLiteral("brushes"))
                ->getStorageAsArray(QStringLiteral("brush"));
}

// One display frame of a flick through the brush picker on a 480 x 800 screen: the glide step,
// the layout of the rows in view (recycling those that leave) and the painting of the screen. A
// wheel flick starts again whenever the last one has come to rest.
void BM_PickerFlickFrame(benchmark::State& state) {
    pugi::xml_document document;
    rt::HeadlessHost host;
    auto list = BrushCustomList::create();
    list->setX(240);
    host.stage().addChild(list);
    list->updateList(brushRows(document));
    list->updateSize({0, 0, 480, 730});
    host.advance(1000);
    int direction = -1;
    for (auto _ : state) {
        if (std::abs(list->speed()) < 1) {
            direction = -direction;
            host.wheel({240, 400}, 6 * direction);
        }
        host.frames(1);
        benchmark::DoNotOptimize(host.render());
    }
}
BENCHMARK(BM_PickerFlickFrame)->Unit(benchmark::kMicrosecond);

} // namespace
