/*
 * Sends a table of bad requests to one instance and checks the status, the plain-text type and a
 * part of the message for each. cases() builds the table from the instance's port and an id that
 * is never stored, so the same id serves both the refused uploads and the lookups that expect 404.
 * At the end the test checks that no picture file was left behind.
 */
#include "testing/HttpClient.h"
#include "testing/SamplePictures.h"
#include "testing/StandaloneGallery.h"

#include <QDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace publish::testing;

namespace {

struct Case {
    const char* name;
    HttpRequest request;
    int status;
    const char* message; // a part of the plain answer
};

// Passed to the service as --max-body, so that a small picture fits and the oversized case stays
// cheap to send.
constexpr qsizetype limit = 64 * 1024;
const QString uid = QStringLiteral("painter");

// Takes the query as raw bytes, so a case can leave out, repeat or malform a parameter.
HttpRequest upload(const QByteArray& query, const QByteArray& body,
                   const QByteArray& type = "application/octet-stream") {
    return HttpRequest{"POST", "/export.php?" + query, type, body, {}};
}

HttpRequest get(const QByteArray& target) {
    return HttpRequest{"GET", target, {}, {}, {}};
}

// Encodes the whole URL, so that an "&next=" inside it reaches the shortener as part of url and
// not as a parameter of the request.
QByteArray shorten(const QString& url) {
    return "/shortener.php?url=" + QUrl::toPercentEncoding(url);
}

std::vector<Case> cases(quint16 port, const QString& sid) {
    const QByteArray jpeg = SamplePictures::jpeg(64, 48);
    // The filler alone is as long as the limit, so together with the JPEG around it the body is
    // certainly over.
    const QByteArray big = SamplePictures::tagged(jpeg, QString(limit, QLatin1Char('x')));
    const QByteArray good = "uid=painter&sid=" + sid.toLatin1() + "&type=image";
    // Starts with "&" so that a case can put its own uid in front; the case without a uid drops
    // that character with mid(1).
    const QByteArray goodAfterUid = "&sid=" + sid.toLatin1() + "&type=image";
    const QString self = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const QString page = self + QStringLiteral("/gallery.php?id=") + sid;
    // Most cases spoil one thing in an otherwise good request, so that the message shows which
    // check refused it. The sid with groups 9-8-8-10 still has the right total of 38 characters,
    // so only its grouping is wrong. In the folder case "..%2F..%2F.." decodes to "../../..",
    // which is eight characters and fits the first group, so only the characters themselves can be
    // refused. The cases for an unknown id hold only while each upload before them was refused.
    return {
        {"PNG body", upload(good, QByteArray("\x89PNG\r\n\x1a\n", 8)), 400, "not a whole JPEG"},
        {"empty body", upload(good, {}), 400, "not a whole JPEG"},
        {"truncated body", upload(good, jpeg.left(jpeg.size() / 2)), 400, "not a whole JPEG"},
        {"thumbnail not a JPEG", HttpRequest{"POST", "/thumbnail.php?" + good, "image/jpeg", "GIF89a", {}},
         400, "not a whole JPEG"},
        {"body over the limit", upload(good, big), 413, "larger than"},
        {"text body type", upload(good, jpeg, "text/plain"), 415, "octet-stream"},
        {"sid too short", upload("uid=painter&sid=abc&type=image", jpeg), 400, "sid is not a picture id"},
        {"sid of 39 characters", upload("uid=painter&sid=" + sid.toLatin1() + "0&type=image", jpeg), 400,
         "sid is not a picture id"},
        {"sid groups 9-8-8-10",
         upload("uid=painter&sid=123456789-12345678-12345678-1234567890&type=image", jpeg), 400,
         "sid is not a picture id"},
        {"sid with a letter outside the alphabet",
         upload("uid=painter&sid=YYYYYYYY-12345678-123456789-1234567890&type=image", jpeg), 400,
         "sid is not a picture id"},
        {"sid climbing folders",
         upload("uid=painter&sid=..%2F..%2F..-12345678-123456789-1234567890&type=image", jpeg), 400,
         "sid is not a picture id"},
        {"sid missing", upload("uid=painter&type=image", jpeg), 400, "missing parameter: sid"},
        {"sid twice", upload(good + "&sid=" + sid.toLatin1(), jpeg), 400, "parameter given twice: sid"},
        {"uid with a line feed", upload("uid=a%0Ab" + goodAfterUid, jpeg), 400, "control character"},
        {"uid with a NUL", upload("uid=a%00b" + goodAfterUid, jpeg), 400, "control character"},
        {"uid with DEL", upload("uid=a%7Fb" + goodAfterUid, jpeg), 400, "control character"},
        {"uid missing", upload(goodAfterUid.mid(1), jpeg), 400, "missing parameter: uid"},
        {"uid empty", upload("uid=" + goodAfterUid, jpeg), 400, "uid is empty"},
        {"uid too long", upload("uid=" + QByteArray(300, 'u') + goodAfterUid, jpeg), 400, "longer than"},
        {"type not image", upload("uid=painter&sid=" + sid.toLatin1() + "&type=video", jpeg), 400,
         "type is not image"},
        {"type missing", upload("uid=painter&sid=" + sid.toLatin1(), jpeg), 400, "missing parameter: type"},
        {"upload by GET", get("/export.php?" + good), 405, "method not allowed"},
        {"gallery with a bad id", get("/gallery.php?id=abc"), 400, "id is not a picture id"},
        {"gallery of an unknown id", get("/gallery.php?id=" + sid.toLatin1()), 404, "no picture"},
        {"picture of an unknown id", get("/picture.php?id=" + sid.toLatin1()), 404, "no picture"},
        {"unknown page", get("/index.php"), 404, "no such page"},
        {"unknown short link", get("/s/AAAAAAAA"), 404, "no such short link"},
        {"malformed short link", get("/s/..%2Fgallery.php"), 404, "no such"},
        {"shortener without url", get("/shortener.php"), 400, "missing parameter: url"},
        {"shortener for another host", get(shorten("http://example.com/gallery.php?id=" + sid)), 400,
         "another host"},
        {"shortener for another port",
         get(shorten(QStringLiteral("http://127.0.0.1:%1/gallery.php?id=").arg(port + 1) + sid)), 400,
         "another host"},
        {"shortener for another path", get(shorten(self + QStringLiteral("/picture.php?id=") + sid)), 400,
         "another path"},
        {"shortener with another parameter", get(shorten(page + QStringLiteral("&next=http://example.com"))),
         400, "parameters other than id"},
        {"shortener with a user",
         get(shorten(QStringLiteral("http://me@127.0.0.1:%1/gallery.php?id=").arg(port) + sid)), 400, "user"},
        {"shortener for ftp",
         get(shorten(QStringLiteral("ftp://127.0.0.1:%1/gallery.php?id=").arg(port) + sid)), 400,
         "not an http"},
        {"shortener with a bad id", get(shorten(self + QStringLiteral("/gallery.php?id=abc"))), 400,
         "id is not a picture id"},
        {"shortener for an unknown picture", get(shorten(page)), 404, "no picture"},
    };
}

} // namespace

TEST(Refusals, EveryMalformedRequestIsRefusedWithAPlainMessageAndStoresNothing) {
    StandaloneGallery gallery;
    // SQLite storage is used because its folder can be listed at the end.
    ASSERT_TRUE(gallery.start(StandaloneGallery::Storage::Sqlite, {"--max-body", QString::number(limit)}))
        << gallery.error().toStdString();
    const quint16 port = gallery.service().port();
    HttpClient client(port);
    const QString sid = SamplePictures::freshId();
    // All cases go to the same instance, so a refusal that left it unable to answer would show in
    // the next case.
    for (const Case& c : cases(port, sid)) {
        const HttpAnswer answer = client.send(c.request);
        EXPECT_EQ(answer.status, c.status) << c.name;
        EXPECT_TRUE(answer.contentType.startsWith("text/plain")) << c.name;
        // Only a part of the message is compared, which leaves the rest of the wording free to
        // change.
        EXPECT_TRUE(answer.body.contains(c.message)) << c.name << ": " << answer.body.toStdString();
    }
    // Checked both through the service and on disk, since a file could be left there without the
    // service knowing of it.
    EXPECT_EQ(client.get("/picture.php?id=" + sid.toLatin1()).status, 404);
    EXPECT_EQ(QDir(gallery.dataFolder() + "/pictures").entryList(QDir::Files), QStringList());
}
