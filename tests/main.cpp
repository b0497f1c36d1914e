#include <QGuiApplication>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC 12's leak checker sizes a dynamically allocated thread-local block (a plugin's, TurboJPEG's) from
// the bytes just before it, which under glibc 2.36 are the address sanitizer's own chunk header: when
// the block happens to start 16 bytes into a page, it scans a wild range and crashes at exit. Static
// thread-local storage, Qt's included, is still scanned.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

// Every test runs against the real runtime on the offscreen platform, so no display is needed.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, false);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
