/*
 * Checks that stopping the service in the middle of an upload leaves no trace of the unfinished
 * picture and keeps a finished one. The test holds a half-sent upload open, completes a second
 * one, stops the service by SIGTERM or SIGKILL, then restarts it on the same storage and looks for
 * both ids. It runs for each pairing of storage and signal.
 */
#include "testing/HttpClient.h"
#include "testing/SamplePictures.h"
#include "testing/StandaloneGallery.h"

#include <QDir>
#include <QTcpSocket>
#include <csignal>
#include <gtest/gtest.h>

using namespace publish::testing;
using Storage = StandaloneGallery::Storage;

namespace {

struct Stop {
    const char* name;
    int signal;
};

void PrintTo(const Stop& stop, std::ostream* out) {
    *out << stop.name;
}

class InterruptedUpload : public ::testing::TestWithParam<std::tuple<Storage, Stop>> {};

// Sends the headers and the first half of an upload's body, and leaves the rest unsent.
std::unique_ptr<QTcpSocket> sendHalf(quint16 port, const HttpRequest& request) {
    const QByteArray bytes = HttpExchange::encode(request, port);
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (socket->waitForConnected(10000)) {
        // Integer division decides the cut: of a body of 1001 bytes, the last 500 stay unsent.
        socket->write(bytes.left(bytes.size() - request.body.size() / 2));
        socket->waitForBytesWritten(10000);
    }
    // The caller must keep the socket alive, since destroying it would end the upload by a
    // disconnect before the service is stopped. A failed connection is returned too, so the caller
    // checks the state.
    return socket;
}

} // namespace

TEST_P(InterruptedUpload, LeavesNoHalfPicture) {
    const auto [storage, stop] = GetParam();
    StandaloneGallery gallery;
    ASSERT_TRUE(gallery.start(storage)) << gallery.error().toStdString();
    const QByteArray jpeg = SamplePictures::jpeg(800, 600);
    const QString half = SamplePictures::freshId();
    const QString whole = SamplePictures::freshId();
    auto socket =
        sendHalf(gallery.service().port(), HttpClient::upload("/export.php", "anonymous", half, jpeg));
    ASSERT_EQ(socket->state(), QAbstractSocket::ConnectedState);
    // A whole upload answered after the half one was sent: the service has read what it was given.
    HttpClient client(gallery.service().port());
    ASSERT_EQ(client.send(HttpClient::upload("/export.php", "anonymous", whole, jpeg)).status, 200);
    // A clean stop must give exit code 0 even though an upload is still open; a kill has no exit
    // code to check.
    if (stop.signal == SIGTERM) {
        EXPECT_EQ(gallery.service().stop(), 0);
    } else {
        gallery.service().kill();
    }
    ASSERT_TRUE(gallery.service().start()) << gallery.error().toStdString();
    // The restart gives the service a new port, so the earlier client can't be used again.
    HttpClient restarted(gallery.service().port());
    EXPECT_EQ(restarted.get("/picture.php?id=" + half.toLatin1()).status, 404);
    EXPECT_EQ(restarted.get("/gallery.php?id=" + half.toLatin1()).status, 404);
    EXPECT_EQ(restarted.get("/picture.php?id=" + whole.toLatin1()).body, jpeg);
    // Only SQLite storage has a folder to list. The exact comparison also catches a leftover
    // partial file under some other name.
    if (storage == Storage::Sqlite) {
        EXPECT_EQ(QDir(gallery.dataFolder() + "/pictures").entryList(QDir::Files),
                  QStringList{whole + ".picture.jpg"});
    }
}

INSTANTIATE_TEST_SUITE_P(StorageAndStop, InterruptedUpload,
                         ::testing::Combine(::testing::Values(Storage::Sqlite, Storage::Postgres),
                                            ::testing::Values(Stop{"Terminated", SIGTERM},
                                                              Stop{"Killed", SIGKILL})),
                         [](const auto& info) {
                             // Builds names such as "SqliteKilled", one for each of the four
                             // combinations.
                             return std::string(std::get<0>(info.param) == Storage::Sqlite ? "Sqlite"
                                                                                           : "Postgres") +
                                    std::get<1>(info.param).name;
                         });
