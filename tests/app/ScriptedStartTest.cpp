/*
 * Launches the executable and checks what it shows and prints at startup. One test takes timed
 * shots through ScriptedRun and reads the load messages from standard error; the other starts the
 * program directly with a single option and reads standard output.
 */
#include "ScriptedRun.h"

#include <gtest/gtest.h>

namespace {

// Pictures are compared with this exactly, which works because ScriptedRun converts them to opaque
// RGB32 and qRgb also gives full alpha.
constexpr QRgb kPaper = qRgb(0xF4, 0xEF, 0xE8);

using Scripted = velmora::testing::ScriptedRun;

// Whether the band of rows holds anything but paper (the name and tagline of start picture 2).
bool inked(const QImage& image, int top, int bottom) {
    // The bottom row is excluded: 440 to 520 covers rows 440 through 519.
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kPaper)
                return true;
    return false;
}

TEST(ScriptedStart, ShotsShowTheStartPicturesAndTheChainRunsToCreate) {
    const Scripted run("shot first.png\nwait 150\nshot second.png\nwait 1000\nshot created.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage first = run.picture("first.png");
    const QImage second = run.picture("second.png");
    ASSERT_EQ(first.size(), QSize(480, 800));
    ASSERT_EQ(second.size(), first.size());
    EXPECT_EQ(first.pixel(0, 0), kPaper);
    EXPECT_EQ(second.pixel(479, 799), kPaper);
    // The same band is read in both shots, empty in the first and inked in the second, which
    // proves that the picture changed between them.
    EXPECT_FALSE(inked(first, 440, 520));
    EXPECT_TRUE(inked(second, 440, 520));
    EXPECT_FALSE(run.picture("created.png").isNull());
    // Each message only has to be present; their order is not checked.
    for (const char* line : {"load config", "load tools", "load language en", "create"})
        EXPECT_TRUE(run.err.contains(QStringLiteral("velmora: ") + line)) << line;
}

// --help lists every option and --version names the version; both end at once, without a display.
TEST(CommandLine, HelpListsTheOptionsAndVersionNamesTheVersion) {
    const struct {
        const char* argument;
        QStringList expected;
    } cases[] = {{"--help", {"--screen WxH", "--headless", "--script FILE", "--version", "--lang CODE"}},
                 {"-h", {"usage: velmora"}},
                 {"--version", {"velmora 1."}}};
    // The "velmora 1." entry accepts any minor version but fails on a new major one.
    for (const auto& c : cases) {
        QProcess process;
        process.start(VELMORA_EXECUTABLE, {QString::fromLatin1(c.argument)});
        // The time limit turns a program that keeps running after printing into a failure.
        ASSERT_TRUE(process.waitForFinished(30000)) << c.argument;
        EXPECT_EQ(process.exitCode(), 0) << c.argument;
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        for (const QString& text : c.expected)
            EXPECT_TRUE(out.contains(text)) << c.argument << ": " << out.toStdString();
    }
}

} // namespace
