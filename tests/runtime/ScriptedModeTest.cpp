/*
 * Runs the built program as a separate process with a script of steps, then judges it by what it
 * leaves behind: exit code, standard output, standard error and the pictures in its folder.
 * Constructing a run starts the process and waits for it, so the results can be read as soon as
 * the constructor returns. The tests cover a two-finger drag compared pixel by pixel, a script
 * from the source tree that dumps a node as JSON, and scripts that must stop at a bad step.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The real executable in scripted mode, run in a temporary folder holding the script.
struct ScriptRun {
    // Removes the script and the pictures when the run is destroyed, so load the pictures while it
    // is alive.
    QTemporaryDir folder;
    int exitCode = -1;
    QString out;
    QString err;

    explicit ScriptRun(const QString& script, const QString& scriptPath = QStringLiteral("steps.script"),
                       const QStringList& options = {}) {
        QFile file(folder.filePath(QStringLiteral("steps.script")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        file.close();
        QProcess process;
        // Relative names resolve here: the default script path as well as the pictures named by
        // shot steps.
        process.setWorkingDirectory(folder.path());
        process.start(QStringLiteral(VELMORA_EXECUTABLE),
                      QStringList{QStringLiteral("--headless"), QStringLiteral("--demo"),
                                  QStringLiteral("--script"), scriptPath} +
                          options);
        EXPECT_TRUE(process.waitForFinished(60000));
        // A crash gives no meaningful exit code, so it is reported as -1, which cannot be taken
        // for success.
        exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        out = QString::fromUtf8(process.readAllStandardOutput());
        err = QString::fromUtf8(process.readAllStandardError());
    }
    QImage picture(const QString& name) const { return QImage(folder.filePath(name)); }
};

// Compares channel by channel and ignores alpha; the tolerance leaves room for rounding in the
// blend.
bool near(QRgb a, QRgb b, int tolerance = 12) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

TEST(ScriptedMode, ADragPaintsTheDemoSceneWhereTheFingersWent) {
    const ScriptRun run(QStringLiteral("shot before.png\n"
                                       "touch down 1 100 200\n"
                                       "touch down 2 100 500\n"
                                       "touch move 1 200 200\n"
                                       "touch move 2 200 450\n"
                                       "wait 20\n"
                                       "touch move 1 300 200\n"
                                       "touch move 2 300 400\n"
                                       "touch up 1 300 200\n"
                                       "touch up 2 300 400\n"
                                       "shot after.png\n"),
                        QStringLiteral("steps.script"),
                        {QStringLiteral("--screen"), QStringLiteral("360x640")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage before = run.picture(QStringLiteral("before.png"));
    const QImage after = run.picture(QStringLiteral("after.png"));
    ASSERT_EQ(after.size(), QSize(360, 640));
    ASSERT_EQ(before.size(), after.size());
    // Both fingers leave coral strokes (0xE4572E at 90 % over white) on their own paths...
    const QRgb stroke = qRgb(0xE4 * 9 / 10 + 25, 0x57 * 9 / 10 + 25, 0x2E * 9 / 10 + 25);
    // Each point is the middle of a segment between two reported touches, such as (150, 475)
    // between (100, 500) and (200, 450), so the moves must be joined into a line to colour it.
    for (const QPoint onPath : {QPoint(150, 200), QPoint(250, 200), QPoint(150, 475), QPoint(250, 425)}) {
        EXPECT_EQ(before.pixel(onPath), qRgb(255, 255, 255)) << onPath.x() << "," << onPath.y();
        EXPECT_TRUE(near(after.pixel(onPath), stroke))
            << onPath.x() << "," << onPath.y() << " " << std::hex << after.pixel(onPath);
    }
    // ...and nothing between them.
    EXPECT_EQ(after.pixel(200, 320), before.pixel(200, 320));
}

TEST(ScriptedMode, TheDemoScriptRunsAndDumpsTheChosenSwatch) {
    // The path leads to the source tree, so the empty steps.script goes unused, while demo.png
    // still lands in the working folder.
    const ScriptRun run(QString(), QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/demo.script"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage shot = run.picture(QStringLiteral("demo.png"));
    ASSERT_FALSE(shot.isNull());
    // Anything but a single JSON object on standard output parses to an empty object, and the
    // checks below then fail on the missing values.
    const auto dump = QJsonDocument::fromJson(run.out.trimmed().toUtf8()).object();
    EXPECT_EQ(dump.value("path").toString(), "toolbar.swatch");
    EXPECT_EQ(dump.value("currentFrame").toInt(), 2);
    EXPECT_TRUE(dump.value("visible").toBool());
    EXPECT_DOUBLE_EQ(dump.value("width").toDouble(), 48);
    EXPECT_EQ(dump.value("y").toDouble(), 48);
    // Where it stands on the stage: inside the toolbar at the foot of the screen.
    const auto bounds = dump.value("bounds").toObject();
    EXPECT_DOUBLE_EQ(bounds.value("width").toDouble(), 48);
    EXPECT_DOUBLE_EQ(bounds.value("height").toDouble(), 48);
    // Half of the height of 48 is 24, so this puts the swatch's centre 48 pixels above the bottom
    // of the picture.
    EXPECT_DOUBLE_EQ(bounds.value("y").toDouble() + 24, shot.height() - 48.0);
}

TEST(ScriptedMode, AFailingStepStopsTheRunNamingItsLine) {
    struct Case {
        QString script;
        QString message;
    };
    const Case cases[] = {
        {"wait 10\n\n# a comment\nfrobnicate 3\nshot late.png\n", "line 4: unknown step 'frobnicate'"},
        {"frames 1\ntap toolbar.btn_missing\nshot late.png\n",
         "line 2: tap: no node at 'toolbar.btn_missing'"},
        {"dump paper.\nshot late.png\n", "line 1: dump: no node at 'paper.'"},
        {"touch down 1 x 5\nshot late.png\n",
         "line 1: bad arguments for 'touch', expected: touch down|move|up"},
        {"key 1\nkey NOPE\nshot late.png\n", "line 2: key: unknown key 'NOPE'"},
    };
    for (const Case& c : cases) {
        const ScriptRun run(c.script);
        EXPECT_NE(run.exitCode, 0) << c.script.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(run.folder.filePath("late.png"))) << c.script.toStdString();
    }
}
