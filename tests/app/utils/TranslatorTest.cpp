/*
 * Drives the translator through the installed language files and checks the texts it hands out,
 * the setting it stores, the text fields it fills and the flag button that shows the current
 * language. Each test starts with fresh singletons and a temporary settings folder, asks for a
 * language through switchTo and then reads the results. A load answers through an event, so the
 * helpers count ready events and run the event loop before a check is made. The flag tests build
 * on the same fixture.
 */
#include "app/utils/Translator.h"
#include "app/utils/ConfigStorage.h"
#include "app/utils/LanguageFlag.h"

#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/services/Folders.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Clock.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using velmora::utils::ConfigStorage;
using velmora::utils::LanguageFlag;
using velmora::utils::Translator;

namespace {

// The translator over the installed language files, with settings kept in a temporary folder.
class TranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(storage.isValid());
        // The first path holds the language files. The other three share one temporary folder, so
        // what a test stores does not land in the folders that were set before.
        rt::Folders::setPaths({VELMORA_MEDIA_DIR, storage.path(), storage.path(), storage.path()});
        resetAll();
        // Listening starts after resetAll, because that call drops the old translator and a
        // listener set earlier would stay with the dropped one.
        readyListener =
            translator().listen(Translator::TRANSLATOR_READY, [this](rt::Event&) { ++readyCount; });
    }
    void TearDown() override {
        // The listener's callback uses this fixture, so it is released before the translator is
        // reset and before the fixture goes away.
        readyListener.reset();
        resetAll();
        rt::Folders::setPaths(saved);
    }
    static void resetAll() {
        Translator::resetInstance();
        ConfigStorage::resetInstance();
        rt::Clock::reset();
    }
    static Translator& translator() { return Translator::instance(); }

    // Asks for a language and runs the event loop until its load has answered (or a generous bound).
    void switchTo(const QString& language) {
        // The count is taken before the request, so an answer that arrives inside setLanguage
        // already ends the wait in settle.
        const int before = readyCount;
        translator().setLanguage(language);
        settle(before);
    }
    void settle(int readyBefore) {
        // A rejected language raises no ready event. The loop then stops after 50 passes and
        // leaves the count unchanged, which the tests can check.
        for (int i = 0; i < 50 && readyCount == readyBefore; ++i)
            QCoreApplication::processEvents();
    }

    // Read while the fixture is constructed, before SetUp replaces the paths, so that TearDown can
    // put them back.
    const rt::Folders::Paths saved = rt::Folders::paths();
    QTemporaryDir storage;
    rt::Listener readyListener;
    int readyCount = 0;
};

TEST_F(TranslatorTest, TextsInBothLanguages) {
    // A key between two @ signs is replaced and the text around it is kept, so "@general.brush@ 7"
    // gives "Brush 7". In "@@menu.new@" the extra sign disappears with the key. A single @, or a
    // pair with only a space between, stays as it is.
    const struct {
        const char* text;
        const char* english;
        const char* russian;
    } cases[] = {
        {"@general.brush@ 7", "Brush 7", "Кисть 7"},
        {"@tools.picker@", "", ""},
        {"@@menu.new@", "new", "новый"},
        {"<b>@menu.save@</b>:@materials.longfur@", "<b>save</b>:Long Fur", "<b>сохранить</b>:Длинный Мех"},
        {"@publish.share.connections.friends.item[1]@", "friends", "друзьями"},
        {"a @ b", "a @ b", "a @ b"},
        {"@ @", "@ @", "@ @"},
        {"@", "@", "@"},
        {"mail@menu", "mail@menu", "mail@menu"},
        {"plain", "plain", "plain"},
    };
    for (const char* language : {"en", "ru"}) {
        switchTo(language);
        // Each successful load adds one ready event: 1 after "en", 2 after "ru". Comparing with a
        // QStringLiteral compares the characters, while two plain char pointers would be compared
        // by address.
        ASSERT_EQ(readyCount, language == QStringLiteral("en") ? 1 : 2);
        for (const auto& c : cases)
            EXPECT_EQ(translator().translate(QString::fromUtf8(c.text)),
                      QString::fromUtf8(language == QStringLiteral("en") ? c.english : c.russian))
                << language << ": " << c.text;
    }
}

TEST_F(TranslatorTest, LookupsByKey) {
    EXPECT_EQ(translator().getElement("menu.new"), "") << "no tree yet";
    EXPECT_EQ(translator().getLanguage(), std::nullopt);
    switchTo("en");
    EXPECT_EQ(translator().getElement("publish.share.connections.friends.item[1]"), "friends");
    // An index past the end of the list gives the same empty text as an unknown key, so the result
    // alone does not tell the two apart.
    EXPECT_EQ(translator().getElement("publish.share.connections.friends.item[5]"), "");
    EXPECT_EQ(translator().getElement("dialogs.saveinfo.ok"), "<b>Ok</b>, np");
    EXPECT_EQ(translator().getElement("no.such.key"), "");
    EXPECT_NE(translator().getElement("menu"), "") << "a branch gives its text form";
}

TEST_F(TranslatorTest, LanguageIsStoredInTheSettings) {
    switchTo("ru");
    EXPECT_EQ(translator().getLanguage(), "ru");
    EXPECT_EQ(ConfigStorage::instance().read("language"), rt::Value("ru"));
    // The setting is written with a delay, so the clock moves on by that delay before the storage
    // is dropped. Only the new instance proves that the value was stored, as the first read could
    // come from memory.
    rt::Clock::advance(ConfigStorage::kWriteDelayMs);
    ConfigStorage::resetInstance();
    EXPECT_EQ(ConfigStorage::instance().read("language"), rt::Value("ru")) << "written to the store";
}

TEST_F(TranslatorTest, LanguageWithoutAFileOrNotACodeKeepsThePreviousTexts) {
    switchTo("en");
    // The ids cover a language with no file, path parts, a file ending, an empty text, a space and
    // Cyrillic letters. The translator still reports the id it was asked for, while the texts stay
    // English.
    for (const char* id : {"ua", "../language/ru", "ru.xml", "language/ru", "", "r u", "ру"}) {
        switchTo(QString::fromUtf8(id));
        EXPECT_EQ(readyCount, 1) << id;
        EXPECT_EQ(translator().getLanguage(), QString::fromUtf8(id));
        EXPECT_EQ(translator().getElement("menu.new"), "new") << id;
    }
}

TEST_F(TranslatorTest, SubscribedFieldOffTheStageIsDroppedAtTheNextLoad) {
    switchTo("en");
    const auto stage = rt::Stage::create(465, 700);
    const auto shown = stage->addChild(rt::TextField::create());
    const auto hidden = rt::TextField::create();
    int changes = 0;
    // Declared after the counter that its callback changes, so it is destroyed first and cannot
    // call into a variable that is gone.
    rt::Subscriptions counting;
    counting.on(*shown, rt::Event::CHANGE, [&](rt::Event&) { ++changes; });
    for (const auto& field : {shown, hidden, shown})
        translator().subscribe(field, "menu.new");
    EXPECT_EQ(translator().subscriberCount("menu.new"), 2u) << "the same field is kept once";
    EXPECT_EQ(shown->text(), "new");
    EXPECT_EQ(hidden->text(), "new");
    EXPECT_EQ(changes, 2) << "each subscribe fills at once";

    switchTo("ru");
    EXPECT_EQ(shown->text(), "новый");
    EXPECT_EQ(changes, 3) << "one refill per load, not one per subscribe";
    EXPECT_EQ(hidden->text(), "new");
    EXPECT_EQ(translator().subscriberCount("menu.new"), 1u);

    // Being on the stage again does not renew the subscription. The field already holds the
    // English text, so only the later "ru" load can show that it is no longer filled.
    stage->addChild(hidden);
    switchTo("en");
    EXPECT_EQ(shown->text(), "new");
    switchTo("ru");
    EXPECT_EQ(hidden->text(), "new") << "dropped for good";
}

class LanguageFlagTest : public TranslatorTest {
protected:
    // The text in each pair is a language code and becomes the label that the tests read through
    // currentLabel.
    static std::shared_ptr<LanguageFlag> makeFlag() {
        return LanguageFlag::create({{"en", rt::Sprite::create()}, {"ru", rt::Sprite::create()}});
    }
};

TEST_F(LanguageFlagTest, ShowsTheLanguageOfEachLoad) {
    const auto flag = makeFlag();
    EXPECT_EQ(flag->currentFrame(), 1);
    EXPECT_FALSE(flag->isPlaying());
    EXPECT_TRUE(flag->buttonMode());
    switchTo("ru");
    EXPECT_EQ(flag->currentLabel(), "ru");
    EXPECT_EQ(makeFlag()->currentLabel(), "ru") << "a new flag shows the language at once";
    switchTo("en");
    EXPECT_EQ(flag->currentLabel(), "en");
}

TEST_F(LanguageFlagTest, ClickAsksForTheLanguageDialogUpTheTree) {
    const auto parent = rt::Sprite::create();
    const auto flag = parent->addChild(makeFlag());
    int asked = 0;
    rt::Subscriptions counting;
    counting.on(*parent, LanguageFlag::SHOW_LANGUAGE_DIALOG, [&](rt::Event&) { ++asked; });
    // The click goes to the flag while the listener sits on its parent, so a count of 1 means the
    // request travelled up and was raised once.
    flag->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
    EXPECT_EQ(asked, 1);
}

} // namespace
