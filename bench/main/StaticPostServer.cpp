#include <QCoreApplication>
#include <QHttpServer>
#include <QTcpServer>
#include <cstdio>

// The floor bench_publish measures the service against: Qt's HTTP server taking a POST and
// answering at once, without looking at the body. Prints its address once it accepts requests.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QHttpServer server;
    server.route("/static",
                 [](const QHttpServerRequest&) { return QHttpServerResponse("text/plain", "stored\n"); });
    auto* socket = new QTcpServer(&server);
    socket->setListenBacklogSize(1024);
    if (!socket->listen(QHostAddress::LocalHost, 0))
        return 1;
    server.bind(socket);
    std::printf("bench static server on http://127.0.0.1:%d/\n", socket->serverPort());
    std::fflush(stdout);
    return app.exec();
}
