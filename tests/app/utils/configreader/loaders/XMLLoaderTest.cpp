/*
 * Runs XMLLoader on real files in a temporary directory and checks what it reports and which tree
 * it keeps. The fixture points the application's folders there and notes each event of its loader
 * in trace, as the type alone or as type, colon and data. A test writes files, calls load and then
 * settle, because outcomes come only while the event loop turns; then it compares trace and the
 * loader's storage. The folder paths are shared static state, so they are saved first and put back
 * in TearDown.
 */
#include "app/utils/configreader/loaders/XMLLoader.h"

#include "app/utils/configreader/loaders/events/LoaderEvent.h"
#include "runtime/services/Folders.h"
#include "runtime/services/UrlRequest.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velmora::utils::configreader;
using loaders::XMLLoader;
using loaders::events::LoaderEvent;

namespace {

// A loader over an application folder in a temporary directory, with a trace of what it raised.
class XMLLoaderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // All four paths name the same directory, so a relative name such as "a.xml" is found
        // there whichever of them the loader reads.
        rt::Folders::setPaths({folder.path(), folder.path(), folder.path(), folder.path()});
        for (const QString& type : {LoaderEvent::READY, LoaderEvent::ERROR})
            subscriptions.on(loader, type, [this](rt::Event& e) {
                const auto* event = e.as<LoaderEvent>();
                trace << event->type() + (event->data().isNone() ? QString() : ':' + event->data().toText());
            });
    }
    void TearDown() override { rt::Folders::setPaths(saved); }

    void write(const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Runs the event loop until the loader has raised `count` events in all (or a generous bound).
    void settle(qsizetype count = 1) {
        // The bound is on trace as a whole, not on events since the call: after one earlier
        // "ready", settle(2) waits for one more. If nothing comes, the loop gives up after 100
        // passes.
        for (int i = 0; i < 100 && trace.size() < count; ++i)
            QCoreApplication::processEvents();
        // One more pass lets a surplus event reach trace, so a check for an exact number can catch
        // it.
        QCoreApplication::processEvents();
    }

    // Read while the fixture is constructed, before SetUp replaces the paths.
    const rt::Folders::Paths saved = rt::Folders::paths();
    QTemporaryDir folder;
    XMLLoader loader;
    QStringList trace;
    // Declared last and so destroyed first, while the loader and the trace its handlers write to
    // still exist.
    rt::Subscriptions subscriptions;
};

} // namespace

TEST_F(XMLLoaderFixture, ReadyComesOnALaterTurnWithTheTree) {
    // Two top-level elements follow the declaration, and the tree is expected to list both.
    write("a.xml",
          "<?xml version='1.0'?>\n<require>x.xml</require>\n<config>\n  <b k='v'>t</b>\n</config>\n");
    loader.load("a.xml");
    // load has returned, but nothing may be raised before the event loop runs.
    EXPECT_TRUE(trace.isEmpty());
    settle();
    EXPECT_EQ(trace, QStringList{"ready"});
    ASSERT_TRUE(loader.storage());
    EXPECT_EQ(loader.storage()->getMap(), (QStringList{"require", "config"}));
    EXPECT_EQ(loader.storage()->getStorageByPath("config.b")->toString(), "t");
    EXPECT_STREQ(loader.xml().child("config").child("b").attribute("k").value(), "v");
}

TEST_F(XMLLoaderFixture, FailuresRaiseErrorAndKeepThePreviousTree) {
    write("good.xml", "<a>1</a>");
    write("broken.xml", "<a><b></a>");
    write("empty.xml", "");
    // This one is well formed: 18000 nested elements make it fail by depth alone.
    write("deep.xml", QByteArray("<config>") + QByteArray("<a>").repeated(18000) +
                          QByteArray("</a>").repeated(18000) + "</config>");
    loader.load("good.xml");
    settle();
    const auto tree = loader.storage();
    ASSERT_TRUE(tree);
    for (const char* name : {"broken.xml", "empty.xml", "deep.xml", "missing.xml", "../outside.xml"}) {
        trace.clear();
        loader.load(name);
        settle();
        // One event for each failure: neither silence nor a second report is accepted.
        ASSERT_EQ(trace.size(), 1) << name;
        EXPECT_TRUE(trace[0].startsWith("error:")) << trace[0].toStdString();
        // "error:" takes 6 characters, so a size above 7 means at least two characters of text.
        EXPECT_GT(trace[0].size(), 7) << name; // the failure's text comes along
        EXPECT_EQ(loader.storage(), tree) << name;
    }
    EXPECT_STREQ(loader.xml().child("a").text().get(), "1");
}

TEST_F(XMLLoaderFixture, RequestsOtherThanAPathSendNothing) {
    write("a.xml", "<a>1</a>");
    // None of these names a file, so not even an error is expected, and settle runs through all
    // its passes.
    for (const rt::Value& request : {rt::Value(), rt::Value(42), rt::Value(true)})
        loader.load(request);
    settle();
    EXPECT_TRUE(trace.isEmpty());
    EXPECT_FALSE(loader.storage());

    // A UrlRequest wrapped in a value is accepted just as a plain path is.
    loader.load(rt::Value::ref(std::make_shared<rt::UrlRequest>(rt::UrlRequest::get("a.xml"))));
    settle();
    EXPECT_EQ(trace, QStringList{"ready"});
}

TEST_F(XMLLoaderFixture, ServesLoadsInTurnAndDestroyStopsReports) {
    write("en.xml", "<menu><new>new</new></menu>");
    write("ru.xml", "<menu><new>новый</new></menu>");
    loader.load("en.xml");
    settle();
    loader.load("en.xml");
    loader.load("ru.xml"); // replaces the load still in flight
    // trace already holds the first "ready", so a total of two means that only one of the two
    // loads above reported.
    settle(2);
    EXPECT_EQ(trace, (QStringList{"ready", "ready"}));
    EXPECT_EQ(loader.storage()->getStorageByPath("menu.new")->toString(), "новый");

    loader.load("en.xml");
    loader.destroy();
    // Asks for a third event that must not come, which gives the abandoned load the full 100
    // passes to show itself.
    settle(3);
    EXPECT_EQ(trace.size(), 2);
}

TEST_F(XMLLoaderFixture, AListenerMayStartTheNextLoadOrDropTheLoader) {
    write("config.xml", "<config><brushes/></config>");
    write("tools.xml", "<config><tools/></config>");
    // Held by a pointer so that the listener can destroy the loader from inside its own event.
    auto chained = std::make_unique<XMLLoader>();
    QStringList order;
    rt::Subscriptions chain;
    chain.on(*chained, LoaderEvent::READY, [&](rt::Event&) {
        order << chained->storage()->getStorage("config")->getMap();
        // The first "ready" leaves one name in order and starts the second load; the next leaves
        // two and drops the loader, which also ends the loop below.
        if (order.size() == 1)
            chained->load("tools.xml");
        else
            chained.reset();
    });
    chained->load("config.xml");
    for (int i = 0; i < 100 && chained; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(order, (QStringList{"brushes", "tools"}));
    EXPECT_FALSE(chained);
}

TEST_F(XMLLoaderFixture, LoadsTheInstalledConfigurationAndMergesTheTools) {
    rt::Folders::setPaths({VELMORA_MEDIA_DIR, folder.path(), folder.path(), folder.path()});
    XMLLoader tools;
    subscriptions.on(tools, LoaderEvent::READY, [this](rt::Event&) { trace << "tools ready"; });
    loader.load("config.xml");
    tools.load("tools.xml");
    settle(2);
    ASSERT_EQ(trace, (QStringList{"ready", "tools ready"}));
    const auto config = loader.storage()->getStorage("config");
    // config is part of the loader's tree, so what is merged into it is then found from the root
    // as well.
    config->merge(*tools.storage()->getStorage("config"));
    const auto root = loader.storage();
    EXPECT_EQ(root->getStorageAsArray("require")->size(), 2u);
    // Brackets pick one of several elements of the same name, by a value as in [id=picker] or by
    // position as in [0].
    EXPECT_TRUE(root->getStorageByPath("config.tools.tool[id=picker]"));
    EXPECT_EQ(root->getStorageByPath("config.tools.tool[id=material].name")->toString(), "@tools.sketch@");
    EXPECT_EQ(root->getStorageByPath("config.materials.material[0].name")->toString(), "@materials.longfur@");
    EXPECT_EQ(root->getStorageByPath("config.brushes.brush[br=3].url")->toString(), "media/brushes/b_10.png");
}
