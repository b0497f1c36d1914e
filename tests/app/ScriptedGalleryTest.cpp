#include "Pictures.h"
#include "ScriptedRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// tests/fixtures/gallery.script with the home folder in a temporary folder: the save button writes
// the painting into the gallery folder there.
TEST(ScriptedGallery, TheSaveButtonWritesTheCanvasAsAJpeg) {
    QFile script(VELMORA_SOURCE_DIR "/tests/fixtures/gallery.script");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    QTemporaryDir home;
    qputenv("VELMORA_HOME_DIR", home.path().toUtf8());
    const velmora::testing::ScriptedRun run(script.readAll());
    qunsetenv("VELMORA_HOME_DIR");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QDir gallery(home.filePath("DCIM/Fresko"));
    const QStringList files = gallery.entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.front().endsWith(".jpg"));
    const QImage saved = QImage(gallery.filePath(files.front())).convertToFormat(QImage::Format_RGB32);
    const QImage canvas = run.picture("canvas.png");
    ASSERT_EQ(saved.size(), canvas.size());
    EXPECT_LT(velmora::testing::meanChannelDifference(saved, canvas), 1.5) << "within JPEG error";
    EXPECT_NE(run.picture("saved.png"), run.picture("after.png")) << "the animation is over";
    for (const char* name : {"options.png", "saved.png", "after.png"})
        velmora::testing::keepPicture(run.picture(name),
                                      QStringLiteral("gallery_") + QLatin1String(name).chopped(4));
}

} // namespace
