#pragma once

#include "app/events/AdvancedEvent.h"
#include "app/userinterface/UI.h"
#include "app/utils/ConfigStorage.h"
#include "app/utils/Translator.h"
#include "runtime/core/Record.h"
#include "runtime/display/NodePath.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/services/Folders.h"
#include "runtime/time/Clock.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora::testing {

// The dialog manager on a 480 x 800 headless stage, with the installed language files and the
// settings in a temporary folder; dialogs are pressed with the mouse.
class DialogFixture : public ::testing::Test {
protected:
    DialogFixture() {
        rt::Folders::setPaths({VELMORA_MEDIA_DIR, storage.path(), storage.path(), storage.path()});
        resetAll();
        ui = userinterface::UI::create();
        host.stage().addChild(ui);
    }
    ~DialogFixture() override {
        ui->removeFromParent();
        ui.reset();
        resetAll();
        rt::Folders::setPaths(savedFolders);
    }
    static void resetAll() {
        userinterface::UI::resetInstance();
        utils::Translator::resetInstance();
        utils::ConfigStorage::resetInstance();
        rt::Clock::reset();
    }

    // Loads a language and waits for its "translator_ready".
    static void switchTo(const QString& language) {
        int ready = 0;
        const rt::Listener listener = utils::Translator::instance().listen(
            utils::Translator::TRANSLATOR_READY, [&ready](rt::Event&) { ++ready; });
        utils::Translator::instance().setLanguage(language);
        for (int i = 0; i < 50 && ready == 0; ++i)
            QCoreApplication::processEvents();
    }

    rt::DisplayObjectPtr part(const rt::DisplayObject& owner, const QString& name) const {
        auto node = rt::NodePath::findDescendant(owner, name);
        EXPECT_NE(node, nullptr) << name.toStdString();
        return node;
    }
    rt::Point middleOf(const rt::DisplayObject& node) {
        const rt::Rect bounds = node.getBounds(&host.stage());
        return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    }
    // Presses and releases the mouse on the middle of the named part of owner.
    void tap(const rt::DisplayObject& owner, const QString& name) {
        if (const auto node = part(owner, name)) {
            const rt::Point at = middleOf(*node);
            host.mouseDown(at);
            host.mouseUp(at);
        }
    }
    // The events of the type the dialog raises from now on, with their data.
    std::shared_ptr<std::vector<rt::Value>> record(rt::EventDispatcher& source, const QString& type) {
        auto seen = std::make_shared<std::vector<rt::Value>>();
        listeners.push_back(source.listen(type, [seen](rt::Event& event) {
            const auto* answer = dynamic_cast<const events::AdvancedEvent*>(&event);
            seen->push_back(answer ? answer->data() : rt::Value());
        }));
        return seen;
    }

    const rt::Folders::Paths savedFolders = rt::Folders::paths();
    QTemporaryDir storage;
    rt::HeadlessHost host;
    userinterface::UIPtr ui;
    std::vector<rt::Listener> listeners;
};

} // namespace velmora::testing
