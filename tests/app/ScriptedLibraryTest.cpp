#include "Pictures.h"
#include "ScriptedRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using velmora::testing::ScriptedRun;

QByteArray fixture(const char* name) {
    QFile script(QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/") + name);
    EXPECT_TRUE(script.open(QIODevice::ReadOnly)) << name;
    return script.readAll();
}

QByteArray libraryScript() {
    return fixture("library.script");
}

QString text(const ScriptedRun& run, const char* name) {
    QFile file(run.folder.filePath(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// tests/fixtures/library.script: A comes back from the library as it was, with its whole history
// (undo reaches its first stroke and the blank start, redo and playback its end), and B after it
// unchanged.
TEST(ScriptedLibrary, APaintingOpenedFromTheLibraryHasItsWholeHistoryAndTheOtherStaysAsItWas) {
    const ScriptedRun run(libraryScript(), {"--touch", "on"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage a = run.picture("a.png"), b = run.picture("b.png"), blank = run.picture("blank.png");
    ASSERT_FALSE(a.isNull() || b.isNull());
    EXPECT_NE(a, b);
    EXPECT_NE(b, blank) << "B was painted after New emptied the canvas";
    EXPECT_EQ(run.picture("a_opened.png"), a);
    EXPECT_EQ(text(run, "a_opened.txt"), text(run, "a.txt")) << "the same strokes, snapshots and position";
    EXPECT_EQ(run.picture("a_undone.png"), run.picture("a1.png")) << "undo reaches its first stroke";
    EXPECT_EQ(run.picture("a_undone_twice.png"), blank);
    EXPECT_EQ(run.picture("a_redone.png"), a);
    EXPECT_EQ(run.picture("a_home.png"), blank) << "playback starts from the blank start";
    EXPECT_EQ(run.picture("a_played.png"), a);
    EXPECT_EQ(run.picture("b_opened.png"), b);
    EXPECT_EQ(text(run, "b_opened.txt"), text(run, "b.txt"));
    const auto card = run.dumps("library.painting_1");
    ASSERT_EQ(card.size(), 1u);
    EXPECT_TRUE(ScriptedRun::onScreen(ScriptedRun::boundsOf(card[0]), {480, 800}));
    velmora::testing::keepPicture(run.picture("library.png"), QStringLiteral("library_cards"));
}

// The same run's edit mode: a duplicate adds a card, export writes one JPEG into the gallery and
// delete takes the card away again.
TEST(ScriptedLibrary, EditModeDuplicatesExportsAndDeletes) {
    const ScriptedRun run(libraryScript(), {"--touch", "on"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.dumps("library.painting_2").size(), 1u) << "a third card after the duplicate";
    const auto grid = run.dumps("library.grid");
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_LT(ScriptedRun::boundsOf(grid[1]).height(), ScriptedRun::boundsOf(grid[0]).height())
        << "one row of cards again after the delete";
    EXPECT_EQ(QDir(run.folder.filePath("home/DCIM/Fresko")).entryList(QDir::Files).size(), 1);
    velmora::testing::keepPicture(run.picture("library_edited.png"), QStringLiteral("library_edited"));
}

// The run killed at points of the flow, then started again on the same storage: the painting on
// the canvas and the library's other one are A and B, each with every filed stroke.
TEST(ScriptedLibrary, ARunKilledInTheMiddleLosesNoFiledStrokeOfEither) {
    const ScriptedRun reference(libraryScript(), {"--touch", "on"});
    ASSERT_EQ(reference.exitCode, 0) << reference.err.toStdString();
    const QImage a = reference.picture("a.png"), b = reference.picture("b.png");
    // After B is filed; as the library opens A; as A plays back.
    for (const char* reached : {"b.txt", "library.png", "a_home.png"}) {
        SCOPED_TRACE(reached);
        ScriptedRun run("", {"--touch", "on"});
        QProcess killed;
        QFile file(run.folder.filePath("run.script"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(libraryScript());
        file.close();
        killed.setWorkingDirectory(run.folder.path());
        killed.setProcessEnvironment(velmora::testing::environmentInside(run.folder.path()));
        killed.start(VELMORA_EXECUTABLE,
                     {"--headless", "--script", "run.script", "--dpi", "240", "--touch", "on"});
        ASSERT_TRUE(killed.waitForStarted());
        while (!QFile::exists(run.folder.filePath(reached)) && !killed.waitForFinished(2)) {
        }
        killed.kill();
        killed.waitForFinished();
        run.run("wait 1500\ncanvas current.png\ntap btn_menu\nwait 500\ntap btn_library\nwait 500\n"
                "tap library.painting_1\nwait 500\ncanvas other.png\n",
                {"--touch", "on"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QImage current = run.picture("current.png"), other = run.picture("other.png");
        EXPECT_TRUE((current == a && other == b) || (current == b && other == a));
    }
}

} // namespace

// tests/fixtures/library_file.script, then library_file_open.script on the same storage: A saved
// as a painting file from the library and deleted there comes back from the file with the canvas
// and every undo step as they were; a damaged file is refused and changes nothing; B, on the
// canvas when the file opened, stays in the library.
TEST(ScriptedLibrary, APaintingFileSavedFromTheLibraryOpensThereAsTheDeletedPaintingWas) {
    ScriptedRun run(fixture("library_file.script"), {"--touch", "on"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QDir gallery(run.folder.filePath("home/DCIM/Fresko"));
    const QStringList files = gallery.entryList({"*.velmora"}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << "one painting file, and no picture";
    EXPECT_EQ(gallery.entryList(QDir::Files).size(), 1);
    ASSERT_TRUE(QFile::copy(gallery.filePath(files[0]), run.folder.filePath("a.velmora")));
    QFile damaged(run.folder.filePath("damaged.velmora"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("VLMD\0\0\0\1garbage", 16);
    damaged.close();
    const auto deleted = run.dumps("library.grid");

    run.run(fixture("library_file_open.script"), {"--touch", "on"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.picture("refused.png"), run.picture("b.png"));
    for (const char* step : {"", "-undo-1", "-undo-2"}) {
        const QImage painted = run.picture((std::string("a") + step + ".png").c_str());
        ASSERT_FALSE(painted.isNull()) << step;
        EXPECT_EQ(run.picture((std::string("opened") + step + ".png").c_str()), painted) << step;
    }
    EXPECT_NE(run.picture("a.png"), run.picture("a-undo-1.png"));
    EXPECT_EQ(run.picture("b_again.png"), run.picture("b.png"));
    const auto grid = run.dumps("library.grid");
    ASSERT_EQ(deleted.size(), 1u);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(ScriptedRun::boundsOf(grid[0]), ScriptedRun::boundsOf(deleted[0])) << "A deleted: one card";
    EXPECT_GT(ScriptedRun::boundsOf(grid[1]).width(), ScriptedRun::boundsOf(grid[0]).width())
        << "the opened file and B: two cards";
    velmora::testing::keepPicture(run.picture("library_chosen.png"), QStringLiteral("library_file_chosen"));
    velmora::testing::keepPicture(run.picture("refused_notice.png"), QStringLiteral("library_file_refused"));
}
