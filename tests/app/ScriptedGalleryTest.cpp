/*
 * Runs the gallery script in the executable and compares the one JPEG it saves with the canvas
 * picture written by the same run.
 */
#include "Pictures.h"
#include "ScriptedRun.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// tests/fixtures/gallery.script: the save button writes the painting into the gallery folder under
// the run's own home folder.
TEST(ScriptedGallery, TheSaveButtonWritesTheCanvasAsAJpeg) {
    QFile script(VELMORA_SOURCE_DIR "/tests/fixtures/gallery.script");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const velmora::testing::ScriptedRun run(script.readAll());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // ScriptedRun points the application's home folder at "home" inside its temporary folder, so
    // the user's own gallery is not touched.
    const QDir gallery(run.folder.filePath("home/DCIM/Fresko"));
    // Hidden files are listed too, so one left beside the picture would break the count of one.
    const QStringList files = gallery.entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.front().endsWith(".jpg"));
    const QImage saved = QImage(gallery.filePath(files.front())).convertToFormat(QImage::Format_RGB32);
    const QImage canvas = run.picture("canvas.png");
    ASSERT_EQ(saved.size(), canvas.size());
    // JPEG is lossy, so the pictures are compared by their mean channel difference and not for
    // equality.
    EXPECT_LT(velmora::testing::meanChannelDifference(saved, canvas), 1.5) << "within JPEG error";
    EXPECT_NE(run.picture("saved.png"), run.picture("after.png")) << "the animation is over";
    for (const char* name : {"options.png", "saved.png", "after.png"})
        velmora::testing::keepPicture(run.picture(name),
                                      QStringLiteral("gallery_") + QLatin1String(name).chopped(4));
}

} // namespace
