/*
 * Follows a picture through the service as a client sees it: upload, gallery page, thumbnail,
 * short link and restart. Each test gets a fresh instance from SetUp() and runs once on SQLite and
 * once on PostgreSQL with the same expectations. The fixture's helpers build requests and URLs
 * from the instance's current port, so they go on working after a restart.
 */
#include "testing/HttpClient.h"
#include "testing/SamplePictures.h"
#include "testing/StandaloneGallery.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace publish::testing;
using Storage = StandaloneGallery::Storage;

namespace {

// One instance on each kind of storage: the answers must not depend on where pictures are kept.
class PublishFlow : public ::testing::TestWithParam<Storage> {
protected:
    // A failed ASSERT here keeps the test body from running against a service that is not there.
    void SetUp() override { ASSERT_TRUE(gallery_.start(GetParam())) << gallery_.error().toStdString(); }
    // Made anew on each call, because a restart changes the port.
    HttpClient client() { return HttpClient(gallery_.service().port()); }
    QString root(const char* scheme = "http") {
        return QStringLiteral("%1://127.0.0.1:%2/").arg(QLatin1String(scheme)).arg(gallery_.service().port());
    }
    HttpAnswer store(const char* path, const QString& uid, const QString& sid, const QByteArray& jpeg) {
        return client().send(HttpClient::upload(path, uid, sid, jpeg));
    }
    // Asks for the short link of a picture's gallery page. The scheme changes only the page URL
    // passed as the parameter, not how the request is sent. An answer that is not JSON gives an
    // empty string.
    QString shortLink(const QString& sid, const char* scheme = "http") {
        const QString page = root(scheme) + QStringLiteral("gallery.php?id=") + sid;
        const HttpAnswer answer = client().get("/shortener.php?url=" + QUrl::toPercentEncoding(page));
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return QJsonDocument::fromJson(answer.body).object().value("short_url").toString();
    }

    StandaloneGallery gallery_;
    // The two pictures differ in size and so in bytes, which lets the tests tell which one was
    // served.
    const QByteArray picture_ = SamplePictures::jpeg(320, 240);
    const QByteArray thumbnail_ = SamplePictures::jpeg(64, 48);
};

} // namespace

TEST_P(PublishFlow, PublishedPictureHasAPageWithItsPictureAndThumbnail) {
    const QString sid = SamplePictures::freshId();
    const QByteArray id = sid.toLatin1();
    ASSERT_EQ(store("/export.php", "anonymous", sid, picture_).status, 200);
    const HttpAnswer page = client().get("/gallery.php?id=" + id);
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.contentType.startsWith("text/html"));
    EXPECT_TRUE(page.body.contains("src=\"picture.php?id=" + id + "\""));
    EXPECT_TRUE(page.body.contains("src=\"thumbnail.php?id=" + id + "\""));
    EXPECT_EQ(client().get("/picture.php?id=" + id).body, picture_);
    EXPECT_EQ(client().get("/thumbnail.php?id=" + id).body, picture_)
        << "no thumbnail yet: the picture stands in";
    ASSERT_EQ(store("/thumbnail.php", "anonymous", sid, thumbnail_).status, 200);
    const HttpAnswer thumbnail = client().get("/thumbnail.php?id=" + id);
    EXPECT_EQ(thumbnail.contentType, "image/jpeg");
    EXPECT_EQ(thumbnail.body, thumbnail_);
    // Storing the thumbnail must not replace the picture under the same id.
    EXPECT_EQ(client().get("/picture.php?id=" + id).body, picture_);
}

TEST_P(PublishFlow, ShortLinkIsStableAndLeadsToTheGalleryPage) {
    const QString sid = SamplePictures::freshId();
    ASSERT_EQ(store("/export.php", "anonymous", sid, picture_).status, 200);
    const QString link = shortLink(sid);
    EXPECT_TRUE(link.startsWith(root() + "s/")) << link.toStdString();
    // Asking again for the same page must give the same link, not a second one.
    EXPECT_EQ(shortLink(sid), link);
    // Only the scheme may differ: the https page shares its short path with the http page.
    EXPECT_EQ(shortLink(sid, "https"), QString(link).replace("http://", "https://"));
    const HttpAnswer redirect = client().get(QUrl(link).path().toLatin1());
    EXPECT_EQ(redirect.status, 302);
    EXPECT_EQ(redirect.location, "/gallery.php?id=" + sid.toLatin1());
    // The redirect target is a path without a host, so it can be requested as it stands.
    EXPECT_EQ(client().get(redirect.location).status, 200);
    const QString other = SamplePictures::freshId();
    ASSERT_EQ(store("/export.php", "anonymous", other, picture_).status, 200);
    EXPECT_NE(shortLink(other), link);
}

TEST_P(PublishFlow, PictureIdBelongsToTheUidThatStoredItFirst) {
    const QString sid = SamplePictures::freshId();
    // If this uid were sent without encoding, the service would read it as "a" followed by another
    // parameter, and the uploads by "a" below would pass as the owner's.
    const QString uid = QStringLiteral("a&b=c");
    ASSERT_EQ(store("/export.php", uid, sid, picture_).status, 200);
    EXPECT_EQ(store("/export.php", "a", sid, thumbnail_).status, 409)
        << "the uid with & arrived as one value";
    EXPECT_EQ(store("/thumbnail.php", "a", sid, thumbnail_).status, 409);
    // The two refused uploads must have left the stored picture alone.
    EXPECT_EQ(client().get("/picture.php?id=" + sid.toLatin1()).body, picture_);
    // The owner may store again under the same id, and the new bytes replace the old.
    EXPECT_EQ(store("/export.php", uid, sid, thumbnail_).status, 200);
    EXPECT_EQ(client().get("/picture.php?id=" + sid.toLatin1()).body, thumbnail_);
}

TEST_P(PublishFlow, PicturesAndLinksSurviveARestart) {
    const QString sid = SamplePictures::freshId();
    ASSERT_EQ(store("/export.php", "anonymous", sid, picture_).status, 200);
    const QString link = shortLink(sid);
    ASSERT_EQ(gallery_.service().stop(), 0);
    ASSERT_TRUE(gallery_.service().start()) << gallery_.error().toStdString();
    EXPECT_EQ(client().get("/picture.php?id=" + sid.toLatin1()).body, picture_);
    // The port differs after the restart, and with it the full link, so only the paths are
    // compared.
    EXPECT_EQ(QUrl(shortLink(sid)).path(), QUrl(link).path());
}

INSTANTIATE_TEST_SUITE_P(Storage, PublishFlow, ::testing::Values(Storage::Sqlite, Storage::Postgres),
                         [](const auto& info) {
                             return info.param == Storage::Sqlite ? "Sqlite" : "Postgres";
                         });
