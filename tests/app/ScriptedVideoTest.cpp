/*
 * Runs two fixture scripts through the application and checks what each leaves in its run folder:
 * the exported video, the gallery folder, the pictures and the dumped interface nodes. Each test
 * reads its script, runs it to the end in the constructor of ScriptedRun, and requires exit code 0
 * before it opens any output. The video files are then decoded, so that frames and picture content
 * are compared and not just the presence of a file.
 */
#include "Pictures.h"
#include "ScriptedRun.h"
#include "app/export/DecodedVideo.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// tests/fixtures/video.script: the export-video step writes the making of the painting, and the
// panel's cancel leaves the gallery without a file.
TEST(ScriptedVideo, TheStepWritesTheVideoAndACancelledExportLeavesNoFile) {
    QFile script(VELMORA_SOURCE_DIR "/tests/fixtures/video.script");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const velmora::testing::ScriptedRun run(script.readAll());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const velmora::testing::DecodedVideo video(run.folder.filePath("video.mp4"));
    EXPECT_EQ(video.frames, 450);
    const QImage canvas = run.picture("canvas.png");
    // The video's sides are the canvas's rounded up to even numbers: 465 would become 466, while
    // 480 stays 480. A wrong size ends the test here, as the crop below relies on it.
    ASSERT_EQ(video.last.width(), canvas.width() + canvas.width() % 2);
    ASSERT_EQ(video.last.height(), canvas.height() + canvas.height() % 2);
    // The crop drops the padding column or row. Brightness is compared by its signal-to-noise
    // ratio because the encoded frame need not equal the canvas exactly.
    EXPECT_GE(velmora::testing::lumaPsnr(video.last.copy(0, 0, canvas.width(), canvas.height()), canvas), 40);
    const QDir gallery(run.folder.filePath("home/DCIM/Fresko"));
    // Hidden files count too, so a leftover under a dotted name also fails the test.
    EXPECT_TRUE(gallery.entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_NE(run.picture("choices.png"), run.picture("chosen.png")) << "the choice lights up";
    for (const char* name : {"choices.png", "chosen.png", "progress.png", "cancelled.png"})
        velmora::testing::keepPicture(run.picture(name), QStringLiteral("video_") + QLatin1String(name).chopped(4));
}

// tests/fixtures/video_share.script: an export started from the panel lands in the gallery, and
// the finished face hands it to the share flow, whose save chooser writes the same file.
TEST(ScriptedVideo, AFinishedExportOffersTheVideoToTheShareFlow) {
    QFile script(VELMORA_SOURCE_DIR "/tests/fixtures/video_share.script");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const velmora::testing::ScriptedRun run(script.readAll());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QDir gallery(run.folder.filePath("home/DCIM/Fresko"));
    const QStringList videos = gallery.entryList({"*.mp4"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(videos.size(), 1) << gallery.entryList(QDir::Files | QDir::Hidden).join(", ").toStdString();
    QFile saved(gallery.filePath(videos.front())), copy(run.folder.filePath("copy.mp4"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), saved.readAll());
    EXPECT_EQ(velmora::testing::DecodedVideo(run.folder.filePath("copy.mp4")).frames, 450);
    // Both texts belong to the saved face; exactly one of them may be visible after a video.
    const auto video = run.dumps("saved_cl.videosaved_text"), picture = run.dumps("saved_cl.filesaved_text");
    ASSERT_EQ(video.size(), 1u);
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_TRUE(video.front().value("visible").toBool()) << "the saved face says a video was saved";
    EXPECT_FALSE(picture.front().value("visible").toBool());
    for (const char* name : {"finished.png", "shared.png"})
        velmora::testing::keepPicture(run.picture(name), QStringLiteral("video_") + QLatin1String(name).chopped(4));
}

} // namespace
