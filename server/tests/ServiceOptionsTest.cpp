/*
 * Checks how a command line is parsed: the result holds either the finished options or, on
 * refusal, a string. Each test first asks which of the two it got, and the accepted lines then
 * have their fields compared.
 */
#include "publish/ServiceOptions.h"

#include <gtest/gtest.h>

using publish::ServiceOptions;

TEST(ServiceOptions, ReadsListenStorageAndLimit) {
    auto options =
        ServiceOptions::parse({"velmora-publish", "--listen", "127.0.0.1:0", "--database",
                               "postgresql://velmora@127.0.0.1:5433/gallery", "--max-body", "1000"});
    // ASSERT stops the test here, since std::get on the wrong alternative would throw; the
    // refusal's text goes into the report.
    ASSERT_TRUE(std::holds_alternative<ServiceOptions>(options)) << std::get<QString>(options).toStdString();
    const auto& read = std::get<ServiceOptions>(options);
    EXPECT_EQ(read.host, QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(read.port, 0);
    EXPECT_EQ(read.database.port(), 5433);
    EXPECT_EQ(read.maxBodyBytes, 1000);
}

TEST(ServiceOptions, ServesOnTheLoopbackByDefault) {
    auto options = ServiceOptions::parse({"velmora-publish"});
    ASSERT_TRUE(std::holds_alternative<ServiceOptions>(options));
    const auto& read = std::get<ServiceOptions>(options);
    EXPECT_EQ(read.host, QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(read.port, ServiceOptions::defaultPort);
    // Without --database the storage is a data folder, which has a default of its own.
    EXPECT_TRUE(read.database.isEmpty());
    EXPECT_FALSE(read.dataFolder.isEmpty());
}

TEST(ServiceOptions, RefusesMalformedCommandLines) {
    // Each case breaks one rule, such as a port above 65535, a size of 0, or --data and --database
    // together.
    const QStringList cases[] = {
        {"--listen", "127.0.0.1"},
        {"--listen", "localhost:80"},
        {"--listen", "127.0.0.1:70000"},
        {"--database", "mysql://x/y"},
        {"--data", "/tmp/a", "--database", "postgresql://x/y"},
        {"--max-body", "0"},
        {"--max-body", "lots"},
        {"--unknown"},
        {"stray"},
    };
    for (const QStringList& arguments : cases)
        EXPECT_TRUE(std::holds_alternative<QString>(
            ServiceOptions::parse(QStringList{"velmora-publish"} + arguments)))
            << arguments.join(' ').toStdString();
}
