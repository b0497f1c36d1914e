#pragma once

#include "app/ApplicationState.h"
#include "app/Velmora.h"
#include "app/utils/USerStorage.h"
#include "app/events/AdvancedEvent.h"
#include "app/history/NewTimeMachine.h"
#include "app/history/ToolEntry.h"
#include "app/tools/ToolClass.h"
#include "app/tools/brushtool/BrushCache.h"
#include "app/tools/texttool/TextToolField.h"
#include "app/utils/AppTimer.h"
#include "app/utils/ConfigStorage.h"
#include "app/utils/Translator.h"
#include "runtime/display/NodePath.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/input/KeyTable.h"
#include "runtime/services/Device.h"
#include "runtime/services/Folders.h"
#include "runtime/time/Clock.h"
#include "runtime/time/Tweener.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace velmora::testing {

// Every filed stroke once, in filing order.
inline std::vector<history::NewTimeMachine::EntryPtr> filedStrokes() {
    std::vector<history::NewTimeMachine::EntryPtr> strokes;
    std::set<history::ToolEntry*> seen;
    for (const auto& [cell, entries] : history::NewTimeMachine::cells())
        for (const auto& entry : entries)
            if (seen.insert(entry.get()).second)
                strokes.push_back(entry);
    return strokes;
}

// The whole application on a headless screen with the real media and the storage folders in a
// temporary folder; positions given to it are in document pixels. Every class-wide state is reset
// when it is made and again when it goes.
class HeadlessVelmora {
public:
    HeadlessVelmora() : savedFolders_(rt::Folders::paths()), savedFacts_(rt::Device::facts()) {
        resetApplicationState();
        rt::Folders::setPaths(
            {QStringLiteral(VELMORA_MEDIA_DIR), path("storage"), path("home"), path("documents")});
    }
    ~HeadlessVelmora() {
        controller.reset();
        host_.reset();
        resetApplicationState();
        rt::Folders::setPaths(savedFolders_);
        rt::Device::setFacts(savedFacts_);
    }
    HeadlessVelmora(const HeadlessVelmora&) = delete;
    HeadlessVelmora& operator=(const HeadlessVelmora&) = delete;

    // Starts the application on a screen of that size at 240 dpi, with a mouse or touch, and runs
    // it until the workspace is built; call it inside ASSERT_NO_FATAL_FAILURE.
    void start(QSize screenSize = {480, 800}, bool touch = false) {
        rt::Device::Facts facts = savedFacts_;
        facts.touch = touch;
        rt::Device::setFacts(facts);
        launch(screenSize);
        run(2000);
        ASSERT_EQ(controller->phase(), Velmora::Phase::Workspace);
    }
    // Puts the controller on a headless screen of that size, on the device as it is but for its
    // density and language; its start-up chain runs as the clock moves on.
    void launch(QSize screenSize, double dpi = 240, const QString& language = QStringLiteral("en")) {
        rt::Device::Facts facts = rt::Device::facts();
        facts.dpi = dpi;
        facts.language = language;
        rt::Device::setFacts(facts);
        host_ = std::make_unique<rt::HeadlessHost>(screenSize);
        if (!firstStart)
            utils::ConfigStorage::instance().write(AppMenus::kTitlePageSeen, true);
        controller = Velmora::make();
        host_->stage().addChild(controller);
    }
    // Moves the virtual clock ms forward in steps of 10, letting file answers arrive in between.
    void run(std::int64_t ms) {
        for (std::int64_t t = 0; t < ms; t += 10) {
            host_->advance(10);
            QCoreApplication::processEvents();
        }
    }

    // Whether the title page is still to be shown: false starts as after the first start.
    bool firstStart = false;

    // A path inside the temporary folder; "storage" is the application's storage folder.
    QString path(const QString& name) const { return temp_.filePath(name); }
    rt::HeadlessHost& host() { return *host_; }
    rt::Point screen(rt::Point document) const {
        return controller->documentContainer()->layerContainer()->localToGlobal(document);
    }
    // Presses the mouse at the first point, moves through the others and releases at the last.
    void stroke(const std::vector<rt::Point>& points) {
        host_->mouseDown(screen(points.front()));
        for (std::size_t i = 1; i < points.size(); ++i)
            host_->mouseMove(screen(points[i]));
        host_->mouseUp(screen(points.back()));
    }
    // The points of a finger scribbling densely around centre, within radius of it, as a shading
    // scribble does.
    static std::vector<rt::Point> denseScribble(rt::Point centre, double radius, int points) {
        std::vector<rt::Point> scribble;
        for (int i = 0; i < points; ++i)
            scribble.push_back({centre.x + radius * std::sin(i * 0.31), centre.y + radius * std::sin(i * 0.23 + 1)});
        return scribble;
    }
    // With the text tool active: taps at a document point (with `finger` on a touch screen, else the
    // mouse), types text (a line break as "\n") and commits it with a tap at the canvas's far top or
    // bottom edge; then lets the field go.
    void placeText(rt::Point at, const QString& text, std::optional<int> finger = std::nullopt) {
        const auto tap = [this, finger](rt::Point point) {
            if (finger) {
                host_->touchDown(*finger, screen(point));
                host_->touchUp(*finger, screen(point));
            } else {
                host_->mouseDown(screen(point));
                host_->mouseUp(screen(point));
            }
        };
        tap(at);
        for (const QChar ch : text)
            host_->key(ch == QLatin1Char('\n') ? *rt::KeyTable::byName(QStringLiteral("ENTER"))
                                               : rt::KeyStroke{0, ch.unicode()});
        tap({at.x, at.y < canvas().height() / 2 ? canvas().height() - 1.0 : 0.0});
        host_->advance(tools::texttool::TextToolField::kReleaseDelayMs);
    }
    // Makes brush `number` (from 1) the active brush, as a choice in the brush picker does.
    void chooseBrush(int number) { controller->chooseBrush(controller->brushes().at(number - 1)); }
    // Makes the material of that id the active one and selects the material tool, as a choice in
    // the material picker does.
    void chooseMaterial(const QString& id) {
        for (const auto& entry : controller->materials())
            if (entry->getStorageAsString(QStringLiteral("id")) == id)
                controller->chooseMaterial(entry);
    }
    void setColor(unsigned color) {
        controller->dispatchEvent(events::AdvancedEvent(Velmora::UPDATE_COLOR, color));
    }
    rt::Raster& canvas() const { return *controller->bitmapLayer()->bitmap(); }
    // Presses and releases the mouse in the middle of the piece at that path of the stage; false
    // when there is no such piece.
    bool tap(const QString& path) {
        const rt::DisplayObjectPtr node = rt::NodePath::find(host_->stage(), path);
        if (!node)
            return false;
        const rt::Rect bounds = node->getBounds(nullptr);
        const rt::Point middle{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        host_->mouseDown(middle);
        host_->mouseUp(middle);
        return true;
    }

    std::shared_ptr<Velmora> controller;

private:
    QTemporaryDir temp_;
    rt::Folders::Paths savedFolders_;
    rt::Device::Facts savedFacts_;
    std::unique_ptr<rt::HeadlessHost> host_;
};

} // namespace velmora::testing
