#include "ScriptedRun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace

// tests/fixtures/document.script: the painting written as a document and opened after more was
// painted comes back as it was written, with its undo steps.
TEST(ScriptedDocument, AnOpenedDocumentBringsBackThePaintingAndItsUndoSteps) {
    velmora::testing::ScriptedRun run(fixture("document.script"), {"--touch", "on"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The opened painting is kept as one painted here is: the next start shows it, its undo too.
    const QImage undone = run.picture("opened-undo-2.png");
    run.run("wait 2000\ncanvas restarted.png\nredo\nredo\ncanvas restarted-redone.png\n", {"--touch", "on"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.picture("restarted.png"), undone);
    EXPECT_EQ(run.picture("restarted-redone.png"), run.picture("painted.png"));
    for (const char* step : {"", "-undo-1", "-undo-2"}) {
        const QImage painted = run.picture((std::string("painted") + step + ".png").c_str());
        ASSERT_FALSE(painted.isNull()) << step;
        EXPECT_EQ(run.picture((std::string("opened") + step + ".png").c_str()), painted) << step;
    }
    EXPECT_NE(run.picture("painted.png"), run.picture("painted-undo-2.png"));
    QFile history(run.folder.filePath("opened.txt"));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    EXPECT_EQ(history.readAll().count('\n'), 4) << "three strokes and the position";
}

// A damaged document fails the step with the notice the user sees, and so does a missing one.
TEST(ScriptedDocument, ADamagedDocumentFailsTheStepWithItsNotice) {
    const QByteArray script = "wait 2000\ntouch down 1 60 120\ntouch up 1 300 160\nwait 100\n"
                              "export-document a.velmora\nopen-document damaged.velmora\n";
    velmora::testing::ScriptedRun run("wait 2000\n");
    for (const char* name : {"damaged.velmora", "missing.velmora"}) {
        QFile damaged(run.folder.filePath("damaged.velmora"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("VLMD\0\0\0\1garbage", 16);
        damaged.close();
        run.run(QByteArray(script).replace("damaged.velmora", name));
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_TRUE(run.err.contains("This painting file is damaged.")) << name;
    }
}
