/*
 * Checks query encoding and the loader that sends HTTP requests, mostly against a local server
 * that records what it receives. Each load must answer once, after load() has returned, with a
 * completion, an input/output error or a security error that carries a status and a text. The
 * tests compare both ends: the request as the server saw it and the answer as the listeners logged
 * it. Closed and destroyed loaders must stay silent.
 */
#include "runtime/services/UrlLoader.h"
#include "runtime/TinyHttpServer.h"
#include "runtime/events/DataEvent.h"
#include "runtime/services/QueryString.h"

#include <QTest>
#include <gtest/gtest.h>

using rt::DataEvent;
using rt::Event;
using rt::UrlRequest;

namespace {

// A loader with every answer recorded as "type status text".
struct RecordingLoader {
    RecordingLoader() {
        for (const QString& type : {Event::COMPLETE, Event::IO_ERROR, Event::SECURITY_ERROR})
            listeners.push_back(loader.listen(type, [this](Event& e) {
                const auto* data = e.as<DataEvent>();
                log << QStringLiteral("%1 %2 %3").arg(e.type()).arg(data->status()).arg(data->text());
            }));
    }
    // Sends request and waits for its one answer.
    QString fetch(const UrlRequest& request) {
        loader.load(request);
        EXPECT_TRUE(log.isEmpty()) << "answered inside load";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !log.isEmpty(); }, 10000));
        // Gives an empty string if the wait ran out, so the caller's comparison fails without
        // indexing into an empty list.
        return log.value(0);
    }
    // Declared before the listeners, so that they are destroyed while the loader still exists.
    rt::UrlLoader loader;
    QStringList log;
    std::vector<rt::Listener> listeners;
};

} // namespace

TEST(QueryString, EveryValueStaysOneValue) {
    // An unescaped & or = would split the value into further parameters. Letters outside ASCII are
    // escaped byte by byte in UTF-8, so three Cyrillic letters become six escapes, while the marks
    // - . _ ~ stay as they are.
    const std::pair<QString, QString> cases[] = {
        {"a&b=c", "a%26b%3Dc"},         {"1+1/2?x", "1%2B1%2F2%3Fx"},
        {"with space", "with%20space"}, {QStringLiteral("Юра"), "%D0%AE%D1%80%D0%B0"},
        {"safe-._~", "safe-._~"},
    };
    for (const auto& [value, encoded] : cases)
        EXPECT_EQ(rt::QueryString().add("uid", value).toString(), "uid=" + encoded) << value.toStdString();
    EXPECT_EQ(rt::QueryString().add("uid", "1").add("sid", "x y").add("type", "image").toString(),
              "uid=1&sid=x%20y&type=image");
}

TEST(UrlLoader, GetAnswersWithTheBodyAsText) {
    TinyHttpServer server;
    server.answerWith(200, QStringLiteral("{\"short_url\":\"https://s/ä\"}").toUtf8());
    RecordingLoader recording;
    const QString query = rt::QueryString().add("url", "https://g/gallery.php?id=a&b").toString();
    EXPECT_EQ(recording.fetch(UrlRequest::get(server.url("/shortener.php?" + query))),
              QStringLiteral("complete 200 {\"short_url\":\"https://s/ä\"}"));
    EXPECT_EQ(recording.loader.status(), 200);
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].method, "GET");
    EXPECT_EQ(server.received()[0].target, "/shortener.php?url=https%3A%2F%2Fg%2Fgallery.php%3Fid%3Da%26b");
}

TEST(UrlLoader, PostSendsTheRawBodyUnderItsContentType) {
    TinyHttpServer server;
    RecordingLoader recording;
    // The length is given because the data holds zero bytes, at which a plain literal would end.
    // It counts the 17 bytes written plus the closing zero of the literal. The blank line inside
    // checks that the body is not cut there.
    const QByteArray jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\r\n\r\n--", 18);
    const QString query =
        rt::QueryString().add("uid", "a&b").add("sid", "S1").add("type", "image").toString();
    EXPECT_EQ(recording.fetch(
                  UrlRequest::post(server.url("/export.php?" + query), jpeg, "application/octet-stream")),
              "complete 200 ok");
    ASSERT_EQ(server.received().size(), 1u);
    const auto& got = server.received()[0];
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.target, "/export.php?uid=a%26b&sid=S1&type=image");
    EXPECT_EQ(got.contentType, "application/octet-stream");
    EXPECT_EQ(got.body, jpeg);
}

TEST(UrlLoader, FailuresAnswerWithTheirKindOfError) {
    TinyHttpServer server;
    server.answerWith(404, "no such page");
    quint16 closedPort = 0;
    {
        // Borrows a free port and gives it up at the end of the block, so that a connection to it
        // finds no listener.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        closedPort = probe.serverPort();
    }
    // A reply from the server keeps its status in the error. Without a reply the status is 0, and
    // an address that is not HTTP is refused as a security error.
    const std::pair<QString, QString> cases[] = {
        {server.url("/missing.php"), "ioError 404"},
        {QStringLiteral("http://127.0.0.1:%1/export.php").arg(closedPort), "ioError 0"},
        {"file:///etc/passwd", "securityError 0"},
        {"ftp://127.0.0.1/x", "securityError 0"},
        {"not an address", "securityError 0"},
    };
    for (const auto& [url, expected] : cases) {
        RecordingLoader recording;
        // The trailing space ends the status, so only the error text after it is left open.
        EXPECT_TRUE(recording.fetch(UrlRequest::get(url)).startsWith(expected + ' '))
            << recording.log.value(0).toStdString();
        EXPECT_EQ(recording.log.size(), 1);
    }
}

TEST(UrlLoader, ClosedRequestRaisesNothingMore) {
    TinyHttpServer server;
    server.stayMute();
    RecordingLoader recording;
    recording.loader.load(UrlRequest::post(server.url("/export.php"), "bytes", "application/octet-stream"));
    // Makes sure that the request has reached the server, so that close() meets one really in
    // flight.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.received().empty(); }));
    recording.loader.close();
    // A refused address is also answered on a later turn, and close() must drop that answer too.
    recording.loader.load(UrlRequest::get("file:///refused"));
    recording.loader.close();
    QTest::qWait(100);
    EXPECT_TRUE(recording.log.isEmpty()) << recording.log.join('\n').toStdString();
}

TEST(UrlLoader, DestroyedLoaderWithARequestInFlightIsSafe) {
    TinyHttpServer server;
    bool answered = false;
    {
        rt::UrlLoader loader;
        loader.addEventListener(Event::COMPLETE, [&](Event&) { answered = true; });
        loader.load(UrlRequest::get(server.url("/gallery.php?id=1")));
    }
    // The server sees the request only now, after the loader is gone; whatever is left of the
    // request runs during this wait.
    QTest::qWait(100);
    EXPECT_FALSE(answered);
}
