/*
 * Checks that a text loader answers each surviving load with one event on a later turn of the
 * event loop, carrying either the text of the file or an error that quotes the path. The tests
 * write a file under the application folder, start a load and then run the Qt event loop until an
 * answer is logged. The other tests close, destroy or reuse a loader before its answer is due, or
 * destroy it from inside its own listener.
 */
#include "runtime/services/TextLoader.h"
#include "runtime/events/DataEvent.h"
#include "runtime/services/Files.h"
#include "support/TempFolders.h"

#include <QTest>
#include <gtest/gtest.h>

using rt::DataEvent;
using rt::Event;

namespace {

// Every answer a loader gave, as "type:text".
struct Answers {
    // The listeners capture this, so the object has to stay at the address where it was built
    // while they are registered.
    explicit Answers(rt::EventDispatcher& source) {
        for (const QString& type : {Event::COMPLETE, Event::IO_ERROR})
            listeners.push_back(
                source.listen(type, [this](Event& e) { log << e.type() + ':' + e.as<DataEvent>()->text(); }));
    }
    QStringList log;
    std::vector<rt::Listener> listeners;
};

} // namespace

TEST(TextLoader, AnswersOnALaterTurnWithTheTextOrAnError) {
    TempFolders folders;
    ASSERT_TRUE(rt::Files::write(rt::Folders::application() + "/language/ru.xml",
                                 "\xEF\xBB\xBF<lang>Русский</lang>"));
    // The file starts with a UTF-8 byte order mark that the expected text lacks. The failing paths
    // are a missing file, a folder, a path that climbs out of the application folder, and an
    // absolute path, which is refused even though it names the file just written.
    const std::pair<QString, QString> cases[] = {
        {"language/ru.xml", QStringLiteral("complete:<lang>Русский</lang>")},
        {"language/missing.xml", "ioError:cannot load \"language/missing.xml\""},
        {"language", "ioError:cannot load \"language\""},
        {"../storage/x", "ioError:cannot load \"../storage/x\""},
        {rt::Folders::application() + "/language/ru.xml",
         "ioError:cannot load \"" + rt::Folders::application() + "/language/ru.xml\""},
    };
    for (const auto& [path, expected] : cases) {
        rt::TextLoader loader;
        Answers answers(loader);
        loader.load(path);
        EXPECT_TRUE(answers.log.isEmpty()) << "answered inside load: " << path.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !answers.log.isEmpty(); }));
        EXPECT_EQ(answers.log, QStringList{expected});
    }
}

TEST(TextLoader, ClosedOrDestroyedLoaderRaisesNothing) {
    TempFolders folders;
    ASSERT_TRUE(rt::Files::write(rt::Folders::application() + "/config.xml", "<config/>"));
    rt::TextLoader closed;
    Answers answers(closed);
    closed.load("config.xml");
    closed.close();
    {
        rt::TextLoader destroyed;
        destroyed.load("config.xml");
    }
    rt::TextLoader replaced;
    Answers replacedAnswers(replaced);
    replaced.load("missing.xml");
    replaced.load("config.xml");
    // Gives a stale answer time to arrive. The answer of the replaced loader comes in during the
    // same wait, which shows that the wait is long enough.
    QTest::qWait(20);
    EXPECT_TRUE(answers.log.isEmpty());
    EXPECT_EQ(replacedAnswers.log, QStringList{"complete:<config/>"}) << "only the last load answers";
}

TEST(TextLoader, ListenerMayDestroyTheLoader) {
    TempFolders folders;
    ASSERT_TRUE(rt::Files::write(rt::Folders::application() + "/config.xml", "<config/>"));
    auto loader = std::make_unique<rt::TextLoader>();
    bool done = false;
    loader->addEventListener(Event::COMPLETE, [&](Event&) {
        // Destroys the dispatcher while it is still raising the event, so the loader may not touch
        // its own members once the listener returns.
        loader.reset();
        done = true;
    });
    loader->load("config.xml");
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }));
}
