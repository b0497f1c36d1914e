/*
 * Checks how LaunchOptions::parse turns a command line into options or into a text saying why it
 * was refused. The result is a variant of the two: parsed unwraps the options for tests that
 * expect success, while the refusal test calls parse itself and looks for a telling fragment in
 * the text. Both put a program name first, ahead of the arguments under test.
 */
#include "runtime/services/LaunchOptions.h"

#include <gtest/gtest.h>

namespace {

rt::LaunchOptions parsed(QStringList arguments) {
    arguments.prepend(QStringLiteral("velmora"));
    auto result = rt::LaunchOptions::parse(arguments);
    // The streamed std::get runs only when the check fails, which is when the variant holds the
    // text; on success it would throw. The default options returned after a failure let the
    // caller's checks go on.
    EXPECT_TRUE(std::holds_alternative<rt::LaunchOptions>(result)) << std::get<QString>(result).toStdString();
    return std::holds_alternative<rt::LaunchOptions>(result) ? std::get<rt::LaunchOptions>(result)
                                                             : rt::LaunchOptions{};
}

TEST(LaunchOptions, WindowModeDefaultsToPortraitAndLeavesDeviceFactsUnset) {
    const auto options = parsed({});
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.demo);
    EXPECT_EQ(options.screen, QSize(480, 800));
    EXPECT_FALSE(options.dpi || options.language || options.touch);
}

TEST(LaunchOptions, ScriptedModeReadsEveryOption) {
    const auto options = parsed({"--headless",     "--demo",
                                 "--script",       "a.script",
                                 "--screen",       "1080x1920",
                                 "--dpi",          "320",
                                 "--lang",         "ru",
                                 "--touch",        "off",
                                 "--os",           "Android 13",
                                 "--manufacturer", "Acme",
                                 "--runtime",      "AND 51.1",
                                 "--param",        "uid=42",
                                 "--param",        "webserver_url=http://h/x?a=b",
                                 "--param",        "uid=7"});
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.demo);
    EXPECT_EQ(options.scriptPath, "a.script");
    EXPECT_EQ(options.screen, QSize(1080, 1920));
    EXPECT_EQ(options.dpi, 320.0);
    EXPECT_EQ(options.language, "ru");
    EXPECT_EQ(options.touch, false);
    EXPECT_EQ(options.operatingSystem, "Android 13");
    EXPECT_EQ(options.manufacturer, "Acme");
    EXPECT_EQ(options.runtimeVersion, "AND 51.1");
    // A repeated name keeps its last value, so uid is 7 and not 42. Only the first = splits name
    // from value, which leaves the one in ?a=b alone.
    const std::map<QString, QString> expected{{"uid", "7"}, {"webserver_url", "http://h/x?a=b"}};
    EXPECT_EQ(options.parameters, expected);
}

TEST(LaunchOptions, MalformedArgumentsAreRefusedWithTheirReason) {
    // --headless and --script each need the other. A size needs two parts, neither zero nor huge,
    // and a dpi must be positive and finite: 1e999 is refused because it overflows a double.
    const std::vector<std::pair<QStringList, QString>> cases{
        {{"--headless"}, "--script"},
        {{"--script", "a"}, "--headless"},
        {{"--screen", "480"}, "WxH"},
        {{"--screen", "0x800"}, "WxH"},
        {{"--screen", "99999x99999"}, "WxH"},
        {{"--dpi", "-3"}, "--dpi"},
        {{"--dpi", "nan"}, "--dpi"},
        {{"--dpi", "inf"}, "--dpi"},
        {{"--dpi", "1e999"}, "--dpi"},
        {{"--touch", "yes"}, "on or off"},
        {{"--param", "=x"}, "name=value"},
        {{"--frobnicate"}, "frobnicate"},
        {{"stray"}, "stray"},
    };
    for (const auto& [arguments, reason] : cases) {
        auto result = rt::LaunchOptions::parse(QStringList{"velmora"} + arguments);
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << arguments.join(' ').toStdString();
        EXPECT_TRUE(std::get<QString>(result).contains(reason)) << std::get<QString>(result).toStdString();
    }
}

} // namespace
