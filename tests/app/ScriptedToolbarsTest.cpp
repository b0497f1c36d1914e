#include "Pictures.h"
#include "ScriptedRun.h"

#include <QDir>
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

// Rows of the picture holding ink between two rows.
int inkedRows(const QImage& picture, int top, int bottom) {
    int rows = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != qRgb(255, 255, 255)) {
                ++rows;
                break;
            }
    return rows;
}

// tests/fixtures/keys.script: the desktop's keys select tools, step the history, change the size,
// save and start a new painting; Escape closes the picker and cancels the library's question.
TEST(ScriptedKeys, TheDesktopKeysReachTheToolsTheHistoryAndTheOptions) {
    QFile script(VELMORA_SOURCE_DIR "/tests/fixtures/keys.script");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const velmora::testing::ScriptedRun run(script.readAll());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto marker = run.dumps("selection_marker_cl");
    ASSERT_EQ(marker.size(), 5u) << run.out.toStdString();
    const double pencil = marker[0].value("x").toDouble();
    const double offsets[] = {89 - 30, 257 - 30, 180 - 30, 330 - 30};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(marker[i + 1].value("x").toDouble() - pencil, offsets[i]) << "B E T I"[2 * i];
    EXPECT_NE(run.picture("keys_brush_picker.png"), run.picture("keys_picker_closed.png"));
    const QImage two = run.picture("keys_two.png");
    EXPECT_NE(run.picture("keys_undone.png"), two);
    EXPECT_EQ(run.picture("keys_redone.png"), two);
    EXPECT_EQ(run.picture("keys_redone_y.png"), two);
    const QImage thick = run.picture("keys_thick.png");
    // Screen rows 300 and 380 at 240 dpi on a 480 x 800 screen stand at these canvas rows.
    EXPECT_LT(inkedRows(thick, 270, 330), inkedRows(thick, 345, 420)) << "] makes the line wider than [";
    EXPECT_EQ(QDir(run.folder.filePath("home/DCIM/Fresko")).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(run.picture("keys_kept.png"), thick) << "Escape cancels the question";
    QImage blank(thick.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(run.picture("keys_cleared.png"), blank);
    velmora::testing::keepPicture(run.picture("keys_ask.png"), QStringLiteral("keys_ask"));
}

} // namespace
