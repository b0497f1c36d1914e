/*
 * Plays one scripted share session against a local publishing server, then lets each test examine
 * a different part of what it left behind. The suite setup starts the server and runs the script
 * to its end. The tests read the text files and pictures in the run's folder, and one also fetches
 * the published link. The server and run are static and shared, so the tests only read the folder
 * and do not depend on each other's order.
 */
#include "Pictures.h"
#include "PublishingServer.h"
#include "ScriptedRun.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

namespace {

// tests/fixtures/share.script against a publishing service on 127.0.0.1: the share button opens the
// share panel, Publish ends on the saved face with a short link, and Save to file goes through the
// save information and the save chooser, refused once and then written.
class ScriptedShare : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<velmora::testing::PublishingServer>();
        // A fatal failure inside start() returns only from start(), so this wrapper is what stops
        // the setup before the script runs without a server. The server must be up first, as its
        // root goes onto the command line.
        ASSERT_NO_FATAL_FAILURE(server->start());
        QFile script(VELMORA_SOURCE_DIR "/tests/fixtures/share.script");
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        run = std::make_unique<velmora::testing::ScriptedRun>(
            script.readAll(), QStringList{"--param", "publish_root=" + server->root(), "--param", "protocol=http://"});
        ASSERT_EQ(run->exitCode, 0) << run->err.toStdString();
    }
    static void TearDownTestSuite() {
        run.reset();
        server.reset();
    }
    // A file that cannot be opened gives an empty string, so a step that wrote nothing fails the
    // caller's comparison. Trimming drops the line end.
    static QString line(const char* name) {
        QFile file(run->folder.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }
    static inline std::unique_ptr<velmora::testing::PublishingServer> server;
    static inline std::unique_ptr<velmora::testing::ScriptedRun> run;
};

TEST_F(ScriptedShare, TheShortLinkOnTheSavedFaceLeadsToTheGalleryPage) {
    const QString link = line("link.txt");
    ASSERT_TRUE(link.startsWith(server->url("s/"))) << link.toStdString();
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(link)));
    // The reply arrives through the event loop, so events are pumped here; the 100 ms limit makes
    // the condition be read again even when nothing happens.
    while (!reply->isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    // This is the address reached after redirects: the link begins under s/ and has to end at the
    // gallery page.
    EXPECT_TRUE(reply->url().toString().contains("gallery.php?id=")) << reply->url().toString().toStdString();
    EXPECT_TRUE(reply->readAll().contains("<img id=\"picture\""));
    reply->deleteLater();
    EXPECT_EQ(server->pictures(), 1);
}

TEST_F(ScriptedShare, AFileThatCannotBeWrittenSaysSoAndLeavesNothing) {
    // ScriptedRun writes run.script as a plain file, so it cannot serve as a folder and the write
    // into it must fail.
    EXPECT_EQ(line("refused.txt"), "failed: cannot write run.script/masterpiece.jpg");
    // Hidden files and subfolders are searched too, so a partial file left under that name
    // anywhere in the run's folder would raise the count above one.
    QDirIterator files(run->folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int pictures = 0;
    while (files.hasNext())
        pictures += files.next().contains("masterpiece") ? 1 : 0;
    EXPECT_EQ(pictures, 1) << "only the file saved afterwards";
}

TEST_F(ScriptedShare, SaveToFileWritesThePicture) {
    EXPECT_EQ(line("saved.txt"), "saved");
    const QImage canvas = run->picture("canvas.png");
    const QImage saved = run->picture("saved/masterpiece.jpg");
    ASSERT_EQ(saved.size(), canvas.size());
    // JPEG is lossy, so the saved picture is held to a small mean difference, not to equality.
    EXPECT_LT(velmora::testing::meanChannelDifference(saved, canvas), 2.0);
    for (const char* name : {"panel.png", "published.png", "saveinfo.png", "refused.png", "saved.png"})
        velmora::testing::keepPicture(run->picture(name), QStringLiteral("share_") + QLatin1String(name).chopped(4));
}

} // namespace
