#include "Pictures.h"
#include "ScriptedRun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray fixture(const char* name) {
    QFile script(QString::fromLatin1(VELMORA_SOURCE_DIR "/tests/fixtures/") + QLatin1String(name));
    EXPECT_TRUE(script.open(QIODevice::ReadOnly));
    return script.readAll();
}

// tests/fixtures/menus.script at a first start, then tests/fixtures/second_start.script in the
// same storage folder.
class ScriptedMenus : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        run = std::make_unique<velmora::testing::ScriptedRun>(fixture("menus.script"), QStringList{"--touch", "on"},
                                                              true);
        ASSERT_EQ(run->exitCode, 0) << run->err.toStdString();
        run->run(fixture("second_start.script"), {"--touch", "on"});
        ASSERT_EQ(run->exitCode, 0) << run->err.toStdString();
    }
    static void TearDownTestSuite() { run.reset(); }
    static QImage picture(const char* name) { return run->picture(name); }
    // Whether the canvas's top middle shows the white canvas, not a page's paper veil over it.
    static bool bareCanvas(const char* name) { return picture(name).pixel(240, 60) == qRgb(255, 255, 255); }

    static inline std::unique_ptr<velmora::testing::ScriptedRun> run;
};

TEST_F(ScriptedMenus, TheFirstStartShowsTheTitlePageUntilATapAndTheSecondDoesNot) {
    ASSERT_EQ(picture("title.png").size(), QSize(480, 800));
    EXPECT_FALSE(bareCanvas("title.png"));
    EXPECT_TRUE(bareCanvas("closed.png"));
    EXPECT_TRUE(bareCanvas("second.png")) << "shown once only";
    EXPECT_NE(picture("logo.png"), picture("second.png")) << "the logo shows while the canvas fades in";
}

TEST_F(ScriptedMenus, TheMenuButtonOpensTheMenuAndItsLanguageItemSwitchesToRussian) {
    EXPECT_NE(picture("menu.png"), picture("closed.png"));
    EXPECT_NE(picture("language.png"), picture("menu.png")) << "the language dialog replaced the menu";
    EXPECT_NE(picture("menu_ru.png"), picture("menu.png")) << "the items in Russian";
    EXPECT_TRUE(bareCanvas("tip_menu.png")) << "the title page's tip closes the page";
    EXPECT_NE(picture("tip_menu.png"), picture("closed.png")) << "and opens the menu";
}

TEST_F(ScriptedMenus, TheHowToAndAboutItemsOpenPagesThatATapCloses) {
    EXPECT_FALSE(bareCanvas("title_ru.png"));
    EXPECT_NE(picture("title_ru.png"), picture("title.png"));
    EXPECT_FALSE(bareCanvas("about.png"));
    EXPECT_NE(picture("about.png"), picture("title_ru.png"));
    EXPECT_TRUE(bareCanvas("about_closed.png"));
    for (const char* name : {"logo.png", "title.png", "menu.png", "menu_ru.png", "title_ru.png", "about.png"})
        velmora::testing::keepPicture(picture(name), QStringLiteral("menus_") + QLatin1String(name).chopped(4));
}

// tests/fixtures/menu_outside.script: the menu opened, then a stroke on the canvas outside it; the
// menu opened again, then a tap on the pencil button outside it.
TEST(ScriptedMenuOutside, ATapOutsideTheMenuClosesItAndReachesNothingUnderIt) {
    const velmora::testing::ScriptedRun run(fixture("menu_outside.script"), {"--touch", "on"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage closed = run.picture("closed.png");
    EXPECT_GT(velmora::testing::largestChannelDifference(run.picture("menu.png"), closed), 100) << "the menu opened";
    EXPECT_EQ(run.picture("after.png"), run.picture("before.png")) << "the stroke painted nothing";
    // Within one level: after a shot of the open menu the screen's lower part comes back a level
    // off, as it does when the menu button closes the menu.
    for (const char* shot : {"canvas_tap.png", "button_tap.png"})
        EXPECT_LE(velmora::testing::largestChannelDifference(run.picture(shot), closed), 1)
            << shot << ": the menu closed and nothing under the tap changed";
}

} // namespace
