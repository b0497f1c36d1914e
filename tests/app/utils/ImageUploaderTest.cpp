/*
 * Runs the image uploader against a small HTTP server inside the test process and checks what is
 * sent, which event follows and with what reason. The fixture points the uploader's static address
 * and user id at that server, and TearDown puts the static settings back because they would
 * otherwise reach the next test. Recorded turns the events into lines of text. Requests end
 * asynchronously, so a test first settles them or waits for a condition before it reads the
 * results.
 */
#include "app/events/AdvancedEvent.h"
#include "app/utils/ImageUploader.h"
#include "runtime/TinyHttpServer.h"
#include "runtime/render/Raster.h"
#include "runtime/services/InFlight.h"

#include <QCoreApplication>
#include <QTest>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using velmora::utils::ImageUploader;

const QByteArray kJpeg("\xFF\xD8\xFF\xE0 not quite a picture \xFF\xD9", 26);

// An uploader whose events are recorded as "type reason".
struct Recorded {
    std::shared_ptr<ImageUploader> uploader;
    QStringList log;

    // The listeners capture this, so a Recorded has to stay where it was built for as long as its
    // uploader can raise events.
    explicit Recorded(QString sid = {}) : uploader(std::make_shared<ImageUploader>(std::make_shared<rt::Record>(), sid)) {
        for (const QString& type : {ImageUploader::UPLOAD_SUCCESS, ImageUploader::UPLOAD_FAIL})
            uploader->addEventListener(type, [this](rt::Event& e) {
                const auto& event = static_cast<const velmora::events::AdvancedEvent&>(e);
                // A success carries no text, and trimming removes the space that would be left
                // behind the type.
                log << (e.type() + QLatin1Char(' ') + event.data().toText()).trimmed();
            });
    }
    // An empty url makes the uploader use its static URL.
    void upload(const QString& url) {
        uploader->upload(kJpeg, std::make_shared<rt::Raster>(2, 2, false, 0xFFFFFFFF), url);
        // Waits for the request to end, so the log can be read as soon as this method returns.
        rt::InFlight::settle();
    }
};

class Uploader : public ::testing::Test {
protected:
    void SetUp() override {
        ImageUploader::URL = server.url("/export.php");
        ImageUploader::UID = "anonymous";
    }
    void TearDown() override {
        ImageUploader::URL.clear();
        ImageUploader::UID.clear();
        ImageUploader::TIMEOUT_MS = 60000;
    }
    TinyHttpServer server;
};

TEST(ImageUploaderId, IsFourGroupsOfTheAlphabetJoinedByDashes) {
    const QRegularExpression form("^[0-9A-Za-z]{8}-[0-9A-Za-z]{8}-[0-9A-Za-z]{9}-[0-9A-Za-z]{10}$");
    const QString id = ImageUploader::newId();
    // The groups of 8, 8, 9 and 10 characters make 35, and three dashes bring that to 38.
    EXPECT_EQ(id.size(), 38);
    EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
    // The pattern above would let these two letters pass, but the alphabet of the ids leaves them
    // out.
    EXPECT_FALSE(id.contains('Y') || id.contains('j'));
    EXPECT_NE(ImageUploader::newId(), id);
    EXPECT_EQ(ImageUploader(nullptr, "given").SID(), "given");
}

TEST_F(Uploader, PostsTheJpegAsTheWholeBodyUnderUidSidAndTypeInThatOrder) {
    // These characters would split or change the query if sent as they are: & must become %26, a
    // space %20 and not a plus sign, and é its two UTF-8 bytes %C3%A9.
    ImageUploader::UID = "a&b=c d+/?é";
    Recorded recorded("sid-1");
    recorded.upload({});
    ASSERT_EQ(server.received().size(), 1u);
    const auto& request = server.received()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/export.php?uid=a%26b%3Dc%20d%2B%2F%3F%C3%A9&sid=sid-1&type=image");
    EXPECT_EQ(request.contentType, "application/octet-stream");
    EXPECT_EQ(request.body, kJpeg);
    EXPECT_EQ(recorded.log, QStringList{"upload_success"});
    EXPECT_FALSE(recorded.uploader->uploading());
}

TEST_F(Uploader, ACustomAddressReplacesTheUploadAddress) {
    Recorded recorded("sid-2");
    recorded.upload(server.url("/thumbnail.php"));
    ASSERT_EQ(server.received().size(), 1u);
    // The custom address gets the same query as the static one; only the part before the question
    // mark differs.
    EXPECT_EQ(server.received()[0].target, "/thumbnail.php?uid=anonymous&sid=sid-2&type=image");
}

TEST_F(Uploader, FailuresRaiseUploadFailWithTheReason) {
    quint16 closedPort = 0;
    {
        // Listening without a port number takes a free one. The probe closes at the end of this
        // block, so a later connection to that port is refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        closedPort = probe.serverPort();
    }
    // The body of the error answer is what the uploader must hand on as the reason.
    server.answerWith(400, "uid holds a control character");
    const std::pair<QString, QString> cases[] = {
        {server.url("/export.php"), "upload_fail uid holds a control character"},
        {QStringLiteral("http://127.0.0.1:%1/export.php").arg(closedPort), "upload_fail Connection refused"},
        {"ftp://127.0.0.1/export.php", "upload_fail address refused"},
    };
    for (const auto& [url, expected] : cases) {
        Recorded recorded;
        recorded.upload(url);
        ASSERT_EQ(recorded.log.size(), 1) << url.toStdString();
        // Only the start is compared, so a reason may go on after the expected words.
        EXPECT_TRUE(recorded.log[0].startsWith(expected)) << recorded.log[0].toStdString();
    }
}

TEST_F(Uploader, AStalledUploadTimesOut) {
    server.stayMute();
    // Short enough to keep the test quick; TearDown restores the 60000.
    ImageUploader::TIMEOUT_MS = 200;
    Recorded recorded;
    recorded.upload({});
    EXPECT_EQ(recorded.log, QStringList{"upload_fail timed out"});
    // The network thread lets go of what the request held only once its connection is closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.openConnections() == 0; }));
}

TEST_F(Uploader, ADestroyedUploaderRaisesNothingWhenItsRequestWouldHaveEnded) {
    Recorded recorded;
    // Calls the uploader directly, because Recorded::upload would wait for the request to end and
    // leave nothing to interrupt.
    recorded.uploader->upload(kJpeg, nullptr);
    // The request must have reached the server before the uploader is destroyed, or the test would
    // not cover one that is under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.received().empty(); }));
    recorded.uploader->destroy();
    EXPECT_EQ(rt::InFlight::count(), 0);
    // The service answers meanwhile; the answer finds nobody to tell.
    QTest::qWait(100);
    EXPECT_TRUE(recorded.log.isEmpty());
    EXPECT_FALSE(recorded.uploader->isOn());
}

} // namespace
