#pragma once

#include "PhoneApplication.h"
#include "app/DocumentContainer.h"
#include "app/layers/bitmaplayer/IBitmapLayer.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/render/Raster.h"

#include <QCoreApplication>
#include <QTransform>
#include <cmath>

// The workspace benchmarks' application on a headless phone screen.
namespace bench {

// The application started in storage folders of its own, run until its workspace is built.
class Workspace {
public:
    explicit Workspace(QSize screen = {bench::kScreenWidth, bench::kScreenHeight}) : host_(screen) {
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
    velmora::Velmora& controller() { return *controller_; }
    // A point of the document on the screen.
    rt::Point screen(rt::Point document) const {
        return controller_->documentContainer()->layerContainer()->localToGlobal(document);
    }
    // Paints strokes short wavy strokes with the chosen tool, each in a place of its own, and shows
    // the result.
    void paintStrokes(int strokes) {
        for (int s = 0; s < strokes; ++s) {
            const rt::Point from{60.0 + (s * 37) % 500, 120.0 + (s * 53) % 700};
            const auto at = [&](int i) {
                return screen({from.x + i * 6.0, from.y + 30 * std::sin((s + i) * 0.4)});
            };
            host_.touchDown(0, at(0));
            for (int i = 1; i <= 12; ++i) {
                host_.advance(10);
                host_.touchMove(0, at(i));
            }
            host_.touchUp(0, at(12));
            host_.advance(20);
        }
        run(500);
    }
    // The canvas raster of the active layer.
    const rt::Raster& canvas() const {
        return *std::dynamic_pointer_cast<velmora::layers::bitmaplayer::IBitmapLayer>(
                    controller_->activeLayer())
                    ->bitmap();
    }
    // The canvas raster's place on the screen.
    QTransform canvasPlace() const {
        return controller_->documentContainer()->layerContainer()->concatenatedMatrix().toQt();
    }

    // Runs the loop for ms of virtual time, then renders.
    void run(int ms) {
        for (int t = 0; t < ms; t += 10) {
            host_.advance(10);
            QCoreApplication::processEvents();
        }
        host_.render();
    }

private:
    TempFolders folders_{TempFolders::Application::Kept};
    rt::HeadlessHost host_{QSize(bench::kScreenWidth, bench::kScreenHeight)};
    std::shared_ptr<velmora::Velmora> controller_;
};

} // namespace bench
