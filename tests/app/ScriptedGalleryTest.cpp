#include "Pictures.h"
#include "ScriptedRun.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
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

// The permission bits a file created now gets: 0666 less the umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

mode_t modeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// tests/fixtures/saturated.script: a thick red stroke keeps its colour up to its edges in the saved
// JPEG, and the file is readable by others as any new file is.
TEST(ScriptedGallery, ASavedPictureKeepsSaturatedEdgesAndTheModeOfANewFile) {
    QFile script(VELMORA_SOURCE_DIR "/tests/fixtures/saturated.script");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const velmora::testing::ScriptedRun run(script.readAll(), {"--touch", "on"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QDir gallery(run.folder.filePath("home/DCIM/Fresko"));
    const QStringList files = gallery.entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(files.size(), 1);
    const QString path = gallery.filePath(files.front());
    EXPECT_EQ(modeOf(path), newFileMode());
    const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
    const QImage canvas = run.picture("canvas.png");
    ASSERT_EQ(saved.size(), canvas.size());
    EXPECT_LE(velmora::testing::largestChannelDifference(saved, canvas), 12);
}

} // namespace
