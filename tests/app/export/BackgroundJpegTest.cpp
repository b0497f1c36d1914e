/*
 * Checks that a large picture is encoded to JPEG on a pool thread while the interface thread goes
 * on painting, and that the answer comes back through the interface thread's event loop. The tests
 * therefore wait in two steps: for the thread pool to finish the work, and for events to be
 * processed so that the answer is delivered. The last test passes the encoded bytes on to an
 * upload and paints during it.
 */
#include "app/PublishingServer.h"
#include "app/events/AdvancedEvent.h"
#include "app/export/BackgroundJpeg.h"
#include "app/utils/ImageUploader.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/render/Raster.h"
#include "runtime/services/InFlight.h"

#include <QCoreApplication>
#include <QImage>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

using velmora::export_::BackgroundJpeg;
using velmora::utils::ImageUploader;

// A picture of the largest document, with something in it for the encoder to work on.
std::shared_ptr<rt::Raster> largePicture() {
    auto picture = std::make_shared<rt::Raster>(2000, 1930, false, 0xFFFFFFFF);
    // Bands 5 high, one every 10 rows. The largest colour value, 1920 * 97 = 186240, stays below
    // the alpha bits, so the bands remain opaque.
    for (int y = 0; y < 1930; y += 10)
        picture->fillRect({0, double(y), 2000, 5}, 0xFF000000u | unsigned(y * 97));
    return picture;
}

TEST(BackgroundJpeg, EncodesOnAWorkerAndAnswersOnTheInterfaceThreadWhileFramesGoOn) {
    rt::HeadlessHost host;
    std::optional<QByteArray> bytes;
    bool answered = false;
    BackgroundJpeg encoder;
    encoder.start(largePicture(), 92, [&](std::optional<QByteArray> b) {
        bytes = std::move(b);
        answered = true;
    });
    EXPECT_TRUE(encoder.running());
    EXPECT_EQ(rt::InFlight::count(), 1);
    host.frames(3);
    EXPECT_FALSE(host.render().isNull());
    // The worker finishes without the interface thread's event loop; the answer waits for it.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_FALSE(answered);
    rt::InFlight::settle();
    ASSERT_TRUE(answered);
    EXPECT_FALSE(encoder.running());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(QImage::fromData(*bytes, "JPEG").size(), QSize(2000, 1930));
}

TEST(BackgroundJpeg, AWithdrawnEncodingNeverAnswers) {
    bool answered = false;
    {
        BackgroundJpeg encoder;
        encoder.start(largePicture(), 92, [&](std::optional<QByteArray>) { answered = true; });
        // The second start takes the place of the first, and neither may answer after the cancel.
        encoder.start(largePicture(), 92, [&](std::optional<QByteArray>) { answered = true; });
        encoder.cancel();
        EXPECT_EQ(rt::InFlight::count(), 0);
    }
    // The encoder is already gone here; finishing the work and processing events gives a late
    // answer its chance to show up.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
}

TEST(BackgroundJpeg, FramesPaintWhileTheLargePictureUploads) {
    velmora::testing::PublishingServer server;
    ASSERT_NO_FATAL_FAILURE(server.start());
    rt::HeadlessHost host;
    BackgroundJpeg encoder;
    std::optional<QByteArray> bytes;
    encoder.start(largePicture(), 92, [&](std::optional<QByteArray> b) { bytes = std::move(b); });
    rt::InFlight::settle();
    ASSERT_TRUE(bytes);
    ImageUploader::URL = server.url("export.php");
    ImageUploader::UID = "painter";
    ImageUploader uploader;
    QString raised;
    uploader.addEventListener(ImageUploader::UPLOAD_SUCCESS, [&](rt::Event& e) { raised = e.type(); });
    uploader.upload(*bytes, nullptr);
    int painted = 0;
    // The limit of 1000 frames keeps a stalled upload from looping forever, and processEvents in
    // the body is what moves the upload on.
    while (uploader.uploading() && painted < 1000) {
        host.frames(1);
        painted += host.render().isNull() ? 0 : 1;
        QCoreApplication::processEvents();
    }
    rt::InFlight::settle();
    EXPECT_EQ(raised, ImageUploader::UPLOAD_SUCCESS);
    EXPECT_GT(painted, 0);
    EXPECT_EQ(server.pictures(), 1);
    // Both are static and would carry over into later tests in the same process.
    ImageUploader::URL.clear();
    ImageUploader::UID.clear();
}

} // namespace
