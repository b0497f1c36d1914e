#include "app/ScriptedRun.h"
#include "app/history/ImpactJournal.h"
#include "runtime/services/Files.h"
#include "runtime/services/JournalFile.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <functional>
#include <random>
#include <set>

using velmora::history::ImpactJournal;

namespace {

constexpr int kStrokes = 32;
constexpr int kMoves = 40;
// Strokes that are drawn after two undos, so that they cut the future.
constexpr int kCuttingStrokes[] = {7, 19};

// The filings after stroke i: every fifth stroke is drawn with two fingers and files two.
int filingsAfter(int i) {
    return i + i / 5;
}

// A finger's path: kMoves steps of a random walk from a random point.
std::vector<QByteArray> fingerPath(std::mt19937& random) {
    std::uniform_real_distribution<double> x(40, 440), y(60, 420), step(-25, 25);
    double px = x(random), py = y(random);
    std::vector<QByteArray> points;
    for (int m = 0; m <= kMoves; ++m) {
        points.push_back(QByteArray::number(px) + ' ' + QByteArray::number(py));
        px = std::clamp(px + step(random), 20.0, 460.0);
        py = std::clamp(py + step(random), 40.0, 460.0);
    }
    return points;
}

// Strokes with the pencil, two brushes and the eraser, every fifth one with two fingers at once,
// each followed by its picture and history, an undo and its picture, and a redo back to the end.
// The eraser keeps tip 10 by choosing it in its picker, which also closes the picker over the canvas.
QByteArray paintingScript() {
    std::mt19937 random(17);
    const char* const tools[] = {"tool pencil", "tool brush\nbrush 1", "tool brush\nbrush 10",
                                 "tool eraser\nbrush 10"};
    QByteArray script = "wait 2000\n";
    for (int i = 1; i <= kStrokes; ++i) {
        if (std::find(std::begin(kCuttingStrokes), std::end(kCuttingStrokes), i) != std::end(kCuttingStrokes))
            script += "undo\nundo\n";
        script += QByteArray(tools[i % 4]) + '\n';
        const int fingers = i % 5 == 0 ? 2 : 1;
        std::vector<std::vector<QByteArray>> paths;
        for (int f = 0; f < fingers; ++f)
            paths.push_back(fingerPath(random));
        for (int f = 0; f < fingers; ++f)
            script += "touch down " + QByteArray::number(f + 1) + ' ' + paths[f].front() + '\n';
        for (int m = 1; m <= kMoves; ++m)
            for (int f = 0; f < fingers; ++f)
                script += "touch move " + QByteArray::number(f + 1) + ' ' + paths[f][m] + '\n';
        if (fingers == 2) {
            // The first finger's stroke is filed while the second still draws: only its history is
            // known then, the canvas holds the second's samples too.
            script += "touch up 1 " + paths[0].back() + '\n';
            script += "history live-" + QByteArray::number(filingsAfter(i) - 1) + ".txt\n";
            for (int m = kMoves; m > kMoves - 5; --m)
                script += "touch move 2 " + paths[1][m] + '\n';
        }
        script += "touch up " + QByteArray::number(fingers) + ' ' + paths[fingers - 1].back() + '\n';
        const QByteArray n = QByteArray::number(filingsAfter(i));
        script += "canvas live-" + n + ".png\nhistory live-" + n + ".txt\nundo\ncanvas live-" + n +
                  "-undo.png\nredo\n";
    }
    return script;
}

// A folder with its own storage in which the executable paints the script.
class PaintingRun {
public:
    explicit PaintingRun(const QByteArray& script) {
        EXPECT_TRUE(rt::Files::write(path("run.script"), script));
        process_.setWorkingDirectory(folder_.path());
        velmora::testing::rememberTitlePageShown(folder_.path());
        process_.setProcessEnvironment(velmora::testing::environmentInside(folder_.path()));
    }
    QString path(const QString& name) const { return folder_.filePath(name); }
    // Runs the script to its end.
    void runToEnd() {
        start();
        EXPECT_TRUE(process_.waitForFinished(120000));
        EXPECT_EQ(process_.exitCode(), 0) << process_.readAllStandardError().toStdString();
    }
    // Starts the script and sends SIGKILL ms milliseconds after the file `reached` appears (or
    // when the run ends first): the kill lands at a chosen point of the painting, however busy the
    // machine is.
    void killAfter(const QString& reached, int ms) {
        start();
        while (!rt::Files::exists(path(reached)) && !process_.waitForFinished(2)) {
        }
        QThread::msleep(ms);
        process_.kill();
        EXPECT_TRUE(process_.waitForFinished(30000));
    }
    // Starts the script and sends SIGKILL as soon as the run makes ready() hold (or ends first).
    void killWhen(const std::function<bool()>& ready) {
        start();
        while (!ready() && process_.state() == QProcess::Running)
            process_.waitForFinished(0);
        process_.kill();
        EXPECT_TRUE(process_.waitForFinished(30000));
    }
    // Replaces the script, for the next run in the same storage.
    void setScript(const QByteArray& script) { EXPECT_TRUE(rt::Files::write(path("run.script"), script)); }

private:
    void start() {
        process_.start(VELMORA_EXECUTABLE,
                       {"--headless", "--script", "run.script", "--dpi", "240", "--touch", "on"});
        ASSERT_TRUE(process_.waitForStarted());
    }

    QTemporaryDir folder_;
    QProcess process_;
};

// The script steps of one finger drawing path.
QByteArray oneFingerStroke(const std::vector<QByteArray>& path) {
    QByteArray steps = "touch down 1 " + path.front() + '\n';
    for (std::size_t m = 1; m < path.size(); ++m)
        steps += "touch move 1 " + path[m] + '\n';
    return steps + "touch up 1 " + path.back() + '\n';
}

QImage picture(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The painting is killed at random points; the next start must show the painting and its history
// as they were after the last filed stroke, and undo must work on them as it did live.
TEST(JournalKill, APaintingKilledAnywhereComesBackAsAfterItsLastFiledStroke) {
    const QByteArray script = paintingScript();
    PaintingRun reference(script);
    reference.runToEnd();
    ASSERT_EQ(ImpactJournal::filingsOf(*rt::Files::read(reference.path("storage/journal/impacts"))).size(),
              std::size_t(filingsAfter(kStrokes)));
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> stroke(1, filingsAfter(kStrokes)), delay(0, 40);
    std::set<std::size_t> restoredCounts;
    for (int run = 0; run < 4; ++run) {
        PaintingRun killed(script);
        const int after = stroke(random), ms = delay(random);
        SCOPED_TRACE(QString("killed %1 ms after filing %2").arg(ms).arg(after).toStdString());
        killed.killAfter("live-" + QString::number(after) + ".txt", ms);
        const auto journal = rt::Files::read(killed.path("storage/journal/impacts"));
        const std::size_t filed = journal ? ImpactJournal::filingsOf(*journal).size() : 0;
        restoredCounts.insert(filed);
        EXPECT_GE(filed, std::size_t(after));
        // A kill between an undo and its redo brings the undo back: redo to the end of the time line.
        killed.setScript("wait 2000\nredo\nredo\nredo\nredo\ncanvas restored.png\nhistory restored.txt\nundo\n"
                         "canvas restored-undo.png\n");
        killed.runToEnd();
        const QString n = QString::number(filed);
        if (filed == 0) {
            EXPECT_EQ(picture(killed.path("restored.png")).pixel(100, 100), qRgb(255, 255, 255));
            continue;
        }
        EXPECT_EQ(rt::Files::read(killed.path("restored.txt")),
                  rt::Files::read(reference.path("live-" + n + ".txt")))
            << "after " << filed << " strokes";
        if (!rt::Files::exists(reference.path("live-" + n + ".png")))
            continue; // between the filings of a two-finger stroke
        EXPECT_EQ(picture(killed.path("restored.png")), picture(reference.path("live-" + n + ".png")))
            << "after " << filed << " strokes";
        EXPECT_EQ(picture(killed.path("restored-undo.png")),
                  picture(reference.path("live-" + n + "-undo.png")))
            << "after " << filed << " strokes";
    }
    // The kills fell at different points of the painting.
    EXPECT_GT(restoredCounts.size(), 1u) << "strokes restored: " << ::testing::PrintToString(restoredCounts);
}

// The next start shows what the user last saw, an undone painting too, and redo brings the rest back.
TEST(JournalKill, TheNextStartShowsThePositionTheLastUndoLeft) {
    std::mt19937 random(5);
    QByteArray script = "wait 2000\ntool pencil\n";
    for (int i = 0; i < 4; ++i)
        script += oneFingerStroke(fingerPath(random));
    PaintingRun run(script + "canvas painted.png\nundo\nundo\ncanvas seen.png\n");
    run.runToEnd();
    run.setScript("wait 2000\ncanvas restored.png\nredo\nredo\ncanvas redone.png\n");
    run.runToEnd();
    EXPECT_NE(picture(run.path("seen.png")), picture(run.path("painted.png")));
    EXPECT_EQ(picture(run.path("restored.png")), picture(run.path("seen.png")));
    EXPECT_EQ(picture(run.path("redone.png")), picture(run.path("painted.png")));
}

// A snapshot file of the right size holding other pixels is not shown: the painting comes back from
// its strokes.
TEST(JournalKill, ASnapshotFileWithOtherPixelsIsRebuiltFromTheStrokes) {
    std::mt19937 random(9);
    QByteArray script = "wait 2000\ntool pencil\ntouch down 1 100 100\n";
    for (int m = 0; m < 1200; ++m)
        script += "touch move 1 " + QByteArray::number(100 + m % 300) + ' ' + QByteArray::number(100 + m / 4) + '\n';
    script += "touch up 1 120 400\n";
    script += oneFingerStroke(fingerPath(random));
    PaintingRun run(script + "canvas painted.png\n");
    run.runToEnd();
    int spoiled = 0;
    for (QDirIterator files(run.path("."), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString file = files.next();
        if (QFileInfo(file).dir().dirName() != "sc")
            continue;
        QByteArray bytes = *rt::Files::read(file);
        for (qsizetype i = 16; i < bytes.size(); i += 7)
            bytes[i] = char(i);
        ASSERT_TRUE(rt::Files::write(file, bytes));
        ++spoiled;
    }
    ASSERT_GT(spoiled, 0) << "the long stroke took a snapshot";
    run.setScript("wait 2000\ncanvas restored.png\n");
    run.runToEnd();
    EXPECT_EQ(picture(run.path("restored.png")), picture(run.path("painted.png")));
}

// A start that finds an entry which is no filing writes the journal again; a kill the moment the
// journal's file is no longer the one the start found loses no stroke of it.
TEST(JournalKill, AKillWhileTheStartWritesTheJournalAgainLosesNothing) {
    std::mt19937 random(31);
    QByteArray script = "wait 2000\ntool pencil\n";
    for (int i = 0; i < 150; ++i)
        script += oneFingerStroke(fingerPath(random));
    PaintingRun reference(script);
    reference.runToEnd();
    const QString journal = "storage/journal/impacts";
    const QByteArray painted = *rt::Files::read(reference.path(journal));
    const std::size_t filed = ImpactJournal::filingsOf(painted).size();
    ASSERT_GT(filed, 100u);
    PaintingRun killed("wait 2000\ncanvas restored.png\n");
    ASSERT_TRUE(rt::Files::write(killed.path(journal), painted));
    rt::JournalFile(killed.path(journal)).append("not a filing");
    const qint64 found = QFileInfo(killed.path(journal)).size();
    killed.killWhen([&] { return QFileInfo(killed.path(journal)).size() != found; });
    const auto left = rt::Files::read(killed.path(journal));
    ASSERT_TRUE(left);
    EXPECT_EQ(ImpactJournal::filingsOf(*left).size(), filed);
}
