#include <QGuiApplication>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// As in the application's tests: GCC 12's leak checker can scan a wild range when a plugin's
// thread-local block starts 16 bytes into a page.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

// The service's tests start real servers as child processes and talk to them over 127.0.0.1; the
// sample pictures are painted with QPainter on the offscreen platform.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
