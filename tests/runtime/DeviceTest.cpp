/*
 * Checks the services that stand between the runtime and the desktop: device facts, exit and
 * address requests, native extensions and the makers of platform facilities. Much of this state is
 * shared by the whole process, so tests that replace facts, hooks, extensions or makers put them
 * back before they end. Where a facility is missing, a call returns false at once and its error
 * event follows on a later turn of the event loop.
 */
#include "runtime/services/Device.h"
#include "runtime/events/DataEvent.h"
#include "runtime/platform/Camera.h"
#include "runtime/platform/CameraRoll.h"
#include "runtime/platform/FileChooser.h"
#include "runtime/platform/FileSaver.h"
#include "runtime/platform/NativeExtension.h"
#include "runtime/platform/WebView.h"
#include "runtime/render/Raster.h"
#include "runtime/services/Application.h"
#include "runtime/services/LaunchOptions.h"

#include <QTest>
#include <gtest/gtest.h>

using rt::Device;
using rt::Event;

namespace {

// Restores the device facts a test changed.
struct SavedFacts {
    // The facts are copied when the object is created and written back when it goes out of scope,
    // even if an assertion leaves the test early. It must therefore be declared before the first
    // setFacts.
    ~SavedFacts() { Device::setFacts(saved); }
    Device::Facts saved = Device::facts();
};

rt::LaunchOptions launched(const QStringList& arguments) {
    // The first element takes the place of the program name. If parsing does not yield options,
    // std::get throws and the test fails there instead of going on with defaults.
    return std::get<rt::LaunchOptions>(rt::LaunchOptions::parse(QStringList{"velmora"} + arguments));
}

} // namespace

TEST(Device, PlatformFactsNameThisDesktop) {
    // This reads the platform without installing the result as the current facts, so nothing has
    // to be restored.
    const Device::Facts facts = Device::fromPlatform();
    EXPECT_TRUE(facts.runtimeVersion.startsWith("DSK ")) << facts.runtimeVersion.toStdString();
    EXPECT_TRUE(facts.operatingSystem.startsWith("Linux ")) << facts.operatingSystem.toStdString();
    EXPECT_FALSE(facts.manufacturer.contains("Android"));
    // The version must carry the desktop prefix and neither of the two mobile marks.
    EXPECT_FALSE(facts.runtimeVersion.contains("AND") || facts.runtimeVersion.contains("IOS"));
    EXPECT_EQ(facts.language.size(), 2) << facts.language.toStdString();
    EXPECT_GT(facts.dpi, 0);
}

TEST(Device, CommandLineOverridesOnlyWhatItNames) {
    SavedFacts saved;
    // Known starting values make it visible which facts the options leave alone. Two parameters
    // are set, so that one can be overridden while the other has to survive.
    Device::setFacts(
        {120, "en", "Linux 6", "Desktop Linux", "DSK 6.4.2", false, {{"uid", "old"}, {"keep", "1"}}});
    // A parameter is split at its first equals sign only: the address keeps its own "x=1" and the
    // ampersand in "a&b" is ordinary text. New parameters are merged into the old ones, so uid
    // changes from "old" while keep stays.
    Device::applyLaunchOptions(launched({"--dpi", "320", "--touch", "on", "--param", "uid=a&b", "--param",
                                         "webserver_url=http://h/export.php?x=1"}));
    const Device::Facts& facts = Device::facts();
    EXPECT_EQ(facts.dpi, 320);
    EXPECT_TRUE(facts.touch);
    EXPECT_EQ(facts.language, "en");
    EXPECT_EQ(Device::parameter("uid"), "a&b");
    EXPECT_EQ(Device::parameter("webserver_url"), "http://h/export.php?x=1");
    EXPECT_EQ(Device::parameter("keep"), "1");
    EXPECT_EQ(Device::parameter("missing"), std::nullopt);
    EXPECT_EQ(facts.operatingSystem, "Linux 6");
    // A second set of options builds on the first. The dpi of 320 must still be there afterwards,
    // although this call does not name it.
    Device::applyLaunchOptions(launched({"--lang", "ru", "--os", "iPhone OS 17", "--runtime", "IOS 51"}));
    EXPECT_EQ(Device::facts().language, "ru");
    EXPECT_EQ(Device::facts().operatingSystem, "iPhone OS 17");
    EXPECT_EQ(Device::facts().runtimeVersion, "IOS 51");
    EXPECT_EQ(Device::facts().manufacturer, "Desktop Linux");
    EXPECT_EQ(Device::facts().dpi, 320);
}

TEST(Application, ExitingCanBeCancelled) {
    auto& application = rt::Application::instance();
    std::vector<int> quits;
    // The first hook opens addresses and the second ends the program. Recording the codes here
    // keeps the test process running.
    application.setHooks({nullptr, [&](int code) { quits.push_back(code); }});
    for (bool cancel : {true, false}) {
        bool cancelable = false;
        // The listener lives for one round. If the cancelling one stayed attached, the second
        // request would be refused too.
        auto listener = application.listen(Event::EXITING, [&](Event& e) {
            cancelable = e.cancelable();
            if (cancel)
                e.preventDefault();
        });
        // A cancelled request returns false and never reaches the quit hook. The second round gets
        // through, which leaves exactly one code, 0, in the list.
        EXPECT_EQ(application.requestExit(), !cancel);
        EXPECT_TRUE(cancelable);
        EXPECT_EQ(quits.size(), cancel ? 0u : 1u);
    }
    application.exit(3);
    EXPECT_EQ(quits, (std::vector<int>{0, 3}));
    // The hooks refer to local variables while the application object outlives the test, so they
    // have to be cleared here.
    application.setHooks({});
}

TEST(Application, AddressesGoToTheOpener) {
    auto& application = rt::Application::instance();
    QStringList opened;
    // The hook accepts whatever it gets, so the false for an empty address comes from openUrl
    // itself, and the list shows that the hook was not called for it.
    application.setHooks({[&](const QUrl& url) {
                              opened << url.toString();
                              return true;
                          },
                          nullptr});
    EXPECT_TRUE(application.openUrl("market://details?id=VelmoraMobile"));
    EXPECT_TRUE(application.openUrl("https://example.org/gallery.php?id=S1"));
    EXPECT_FALSE(application.openUrl(""));
    EXPECT_EQ(opened,
              (QStringList{"market://details?id=VelmoraMobile", "https://example.org/gallery.php?id=S1"}));
    application.setHooks({});
}

TEST(NativeExtension, NoneExistsUnlessRegistered) {
    EXPECT_EQ(rt::NativeExtension::create("com.kelp.ane.refreshgallery"), nullptr);
    struct Recorder : rt::NativeExtension {
        // Logs the function with its first argument, or with empty brackets if there is none, as
        // in "init()".
        rt::Value call(const QString& function, const rt::List& arguments) override {
            calls << function + '(' + (arguments.empty() ? QString() : arguments[0].toText()) + ')';
            return {};
        }
        QStringList calls;
    };
    auto recorder = std::make_shared<Recorder>();
    // The maker refers to a local variable and hands out the same object each time, which lets the
    // test compare pointers and read the calls afterwards.
    rt::NativeExtension::registerExtension("com.kelp.ane.refreshgallery",
                                           [&](const QString&) { return recorder; });
    auto context = rt::NativeExtension::create("com.kelp.ane.refreshgallery");
    ASSERT_EQ(context, recorder);
    context->call("init", {});
    context->call("refresh", {"/home/DCIM/Fresko/a.jpg"});
    EXPECT_EQ(recorder->calls, (QStringList{"init()", "refresh(/home/DCIM/Fresko/a.jpg)"}));
    // Registering a null maker removes the extension, so the name is unknown again and the maker
    // cannot run after its local variable is gone.
    rt::NativeExtension::registerExtension("com.kelp.ane.refreshgallery", nullptr);
    EXPECT_EQ(rt::NativeExtension::create("com.kelp.ane.refreshgallery"), nullptr);
}

TEST(MissingFacilities, ReportNotAvailableOnALaterTurn) {
    EXPECT_EQ(rt::Provider<rt::Camera>::make(), nullptr);
    auto webView = rt::Provider<rt::WebView>::make();
    EXPECT_FALSE(webView->isAvailable());
    EXPECT_FALSE(webView->show({0, 0, 465, 700}));
    EXPECT_FALSE(webView->showing());

    const auto chooser = rt::Provider<rt::FileChooser>::make();
    const auto saver = rt::Provider<rt::FileSaver>::make();
    const auto roll = rt::Provider<rt::CameraRoll>::make();
    const rt::Raster picture(2, 2, false);
    // The raw pointers are borrowed from the three shared pointers above, which keep the
    // facilities alive throughout the loop.
    const std::pair<rt::EventDispatcher*, std::function<bool()>> facilities[] = {
        {chooser.get(), [&] { return chooser->browse("Images", "*.jpg;*.gif;*.png"); }},
        {saver.get(), [&] { return saver->save("jpeg", "masterpiece.jpg"); }},
        {roll.get(), [&] { return roll->addBitmap(picture); }},
    };
    for (const auto& [source, start] : facilities) {
        QString error;
        auto listener =
            source->listen(Event::IO_ERROR, [&](Event& e) { error = e.as<rt::DataEvent>()->text(); });
        // The failure is told twice: by the return value at once, and by an event that must not
        // arrive until the event loop runs.
        EXPECT_FALSE(start());
        EXPECT_TRUE(error.isEmpty()) << "answered inside the call";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !error.isEmpty(); }));
        EXPECT_EQ(error, "not available");
    }
}

TEST(MissingFacilities, AnInstalledMakerProvidesADouble) {
    struct Chooser : rt::FileChooser {
        bool isAvailable() const override { return true; }
        bool browse(const QString&, const QString&) override { return true; }
    };
    rt::Provider<rt::FileChooser>::install([] { return std::make_shared<Chooser>(); });
    EXPECT_TRUE(rt::Provider<rt::FileChooser>::make()->isAvailable());
    // Installing null brings the default maker back, so later tests do not get the double.
    rt::Provider<rt::FileChooser>::install(nullptr);
    EXPECT_FALSE(rt::Provider<rt::FileChooser>::make()->isAvailable());
}
