#include "Pictures.h"
#include "ScriptedRun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// tests/fixtures/toolbars.script: every tool chosen by tapping its toolbar button and used on the
// canvas, with a canvas picture after every input event; undo and redo by the options panel's
// buttons; then playback from home to the end through the playback panel's buttons.
class ScriptedToolbars : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QFile script(VELMORA_SOURCE_DIR "/tests/fixtures/toolbars.script");
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        run = std::make_unique<velmora::testing::ScriptedRun>(script.readAll(), QStringList{"--touch", "on"});
        ASSERT_EQ(run->exitCode, 0) << run->err.toStdString();
        for (int i = 1;; ++i) {
            const QImage picture =
                run->picture(QStringLiteral("live_%1.png").arg(i, 2, 10, QLatin1Char('0')).toLatin1());
            if (picture.isNull())
                break;
            live.push_back(picture);
        }
    }
    static void TearDownTestSuite() {
        run.reset();
        live.clear();
    }

    static QImage picture(const char* name) { return run->picture(name); }
    // The index of the live picture equal to the picture, or -1.
    static int liveIndexOf(const QImage& picture) {
        for (std::size_t i = 0; i < live.size(); ++i)
            if (live[i] == picture)
                return int(i);
        return -1;
    }

    static inline std::unique_ptr<velmora::testing::ScriptedRun> run;
    static inline std::vector<QImage> live;
};

TEST_F(ScriptedToolbars, EveryToolButtonLeftItsMarkOnTheCanvas) {
    ASSERT_EQ(live.size(), 22u);
    const QImage blank = picture("blank.png");
    EXPECT_EQ(blank.pixel(240, 300), qRgb(255, 255, 255));
    // The pan tool drew nothing; the pencil, the brush, the text, the eraser and the pencil again
    // in the picked colour each changed the canvas.
    EXPECT_EQ(live.front(), blank);
    for (const auto& [before, after] : {std::pair{0, 5}, {5, 11}, {11, 12}, {12, 16}, {16, 21}})
        EXPECT_NE(live[before], live[after]) << before << " -> " << after;
}

TEST_F(ScriptedToolbars, UndoAndRedoButtonsGiveTheLivePicturesBack) {
    // Undo steps back over the last pencil line to the end of the eraser's stroke.
    EXPECT_EQ(picture("undone.png"), live[16]);
    EXPECT_NE(picture("undone.png"), live.back());
    EXPECT_EQ(picture("redone.png"), live.back());
}

TEST_F(ScriptedToolbars, PlaybackFromHomeShowsThePaintingAsItWasMade) {
    EXPECT_EQ(picture("play_start.png"), picture("blank.png"));
    const int middle = liveIndexOf(picture("play_middle.png"));
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, int(live.size()) - 1);
    EXPECT_EQ(picture("play_end.png"), live.back());
}

TEST_F(ScriptedToolbars, TheScreenShowsTheToolbarsAtEachStep) {
    for (const char* name : {"workspace.png", "options.png", "playing.png", "played.png"}) {
        EXPECT_EQ(picture(name).size(), QSize(480, 800)) << name;
        velmora::testing::keepPicture(picture(name),
                                      QStringLiteral("toolbars_") + QLatin1String(name).chopped(4));
    }
}

} // namespace
