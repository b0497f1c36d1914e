/*
 * Runs the app on scripts from the fixtures folder and judges it by what each run leaves behind:
 * pictures, a text of answers, the exit code and the error output. The ScriptedDialogs tests share
 * one run, made before the first of them, and only read its results, so they don't depend on each
 * other's order. The language test has a run of its own because it has to start the app again.
 */
#include "Pictures.h"
#include "ScriptedRun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// tests/fixtures/dialogs.script: the library asks before it erases the painted line on the canvas,
// cancel keeps it, OK clears it; the options panel's flag opens the language dialog, and Russian changes the captions;
// the notification and image source dialogs, opened by the script, answer through their buttons.
class ScriptedDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QFile script(VELMORA_SOURCE_DIR "/tests/fixtures/dialogs.script");
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        // The script is played once for the whole suite; the tests look only at what it wrote.
        run = std::make_unique<velmora::testing::ScriptedRun>(script.readAll(), QStringList{"--touch", "on"});
        ASSERT_EQ(run->exitCode, 0) << run->err.toStdString();
    }
    static void TearDownTestSuite() { run.reset(); }
    static QImage picture(const char* name) { return run->picture(name); }
    // A file that can't be opened gives an empty string, so a missing answers.txt fails the
    // comparison with the expected lines.
    static QString text(const char* name) {
        QFile file(run->folder.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Static because the suite's setup fills it before any fixture object exists; picture and text
    // read through it until the teardown resets it.
    static inline std::unique_ptr<velmora::testing::ScriptedRun> run;
};

TEST_F(ScriptedDialogs, CancelKeepsThePaintingAndOkClearsItWithItsHistory) {
    const QImage blank = picture("blank.png");
    // Two null images compare equal, so a missing blank.png could otherwise match a missing
    // cleared.png below.
    ASSERT_FALSE(blank.isNull());
    EXPECT_NE(picture("painted.png"), blank);
    EXPECT_EQ(picture("cancelled.png"), picture("painted.png"));
    EXPECT_EQ(picture("cleared.png"), blank);
    EXPECT_EQ(picture("undone.png"), blank) << "nothing is left to undo";
}

TEST_F(ScriptedDialogs, RussianFromTheLanguageDialogChangesTheCaptions) {
    const QImage english = picture("options_en.png"), russian = picture("options_ru.png");
    ASSERT_EQ(english.size(), QSize(480, 800));
    EXPECT_NE(english, russian);
    for (const char* name : {"ask_en.png", "language.png", "options_en.png", "options_ru.png"})
        velmora::testing::keepPicture(picture(name),
                                      QStringLiteral("dialogs_") + QLatin1String(name).chopped(4));
}

TEST_F(ScriptedDialogs, TheNotificationAndImageSourceDialogsAnswerThroughTheirButtons) {
    // The whole file is compared, so the order and the number of answers count too. An ok or
    // cancel line is followed by a close line of the same dialog, while a close line on its own is
    // a dialog closed without either.
    EXPECT_EQ(text("answers.txt"), QStringLiteral("UISendNotificationDialog ok_dialog\n"
                                                  "UISendNotificationDialog close_dialog\n"
                                                  "UISendNotificationDialog close_dialog\n"
                                                  "UIImageSelectDialog ok_dialog source=webcam\n"
                                                  "UIImageSelectDialog close_dialog\n"
                                                  "UIImageSelectDialog ok_dialog source=file\n"
                                                  "UIImageSelectDialog close_dialog\n"
                                                  "UIImageSelectDialog cancel_dialog\n"
                                                  "UIImageSelectDialog close_dialog\n"));
    EXPECT_NE(picture("notification.png"), picture("answered.png"));
    EXPECT_NE(picture("imageselect.png"), picture("answered.png"));
    for (const char* name : {"notification.png", "imageselect.png", "answered.png"})
        velmora::testing::keepPicture(picture(name),
                                      QStringLiteral("dialogs_") + QLatin1String(name).chopped(4));
}

// tests/fixtures/language.script: the language chosen in the dialog is the one of the next start, on
// an English device as on a Ukrainian one.
TEST(ScriptedLanguage, TheChosenLanguageComesBackAtTheNextStart) {
    QFile script(VELMORA_SOURCE_DIR "/tests/fixtures/language.script");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    velmora::testing::ScriptedRun run(script.readAll(), {"--touch", "on", "--lang", "en"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const char* device : {"en", "uk"}) {
        // Neither start is given ru, and the script only waits and takes a shot, so Russian can
        // come only from what the first run stored.
        run.run("wait 1500\nshot restarted.png\n", {"--touch", "on", "--lang", device});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("load language ru")) << device << run.err.toStdString();
    }
    // Both passes write restarted.png, so the one kept is from the last, uk.
    velmora::testing::keepPicture(run.picture("restarted.png"), QStringLiteral("language_restarted"));
}

} // namespace
