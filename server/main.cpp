#include "publish/PublishServer.h"
#include "publish/ServiceOptions.h"
#include "publish/StopSignals.h"

#include <QCoreApplication>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
// As in the application's tests: GCC 12's leak checker can scan a wild range when a plugin's
// thread-local block starts 16 bytes into a page.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

// The publishing service: prints "velmora-publish listening on ROOT" once it accepts requests,
// and serves until SIGTERM or SIGINT.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-publish"));
    auto options = publish::ServiceOptions::parse(QCoreApplication::arguments());
    if (auto* error = std::get_if<QString>(&options)) {
        std::fprintf(stderr, "velmora-publish: %s\n", qPrintable(*error));
        return 2;
    }
    publish::StopSignals stopSignals;
    QString error;
    auto server = publish::PublishServer::start(std::get<publish::ServiceOptions>(options), &error);
    if (!server) {
        std::fprintf(stderr, "velmora-publish: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("velmora-publish listening on %s\n", qPrintable(server->root()));
    std::fflush(stdout);
    return app.exec();
}
