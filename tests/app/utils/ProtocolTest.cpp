/*
 * Checks that the scheme prefix held by Protocol starts as https, follows a loading address that
 * names a scheme, and becomes plain http for a service only on the local machine. That prefix is
 * static, so each test ends with reset().
 */
#include "app/utils/Protocol.h"

#include <gtest/gtest.h>

using velmora::utils::Protocol;

TEST(Protocol, StaysSecureUnlessALoadingAddressNamesItsScheme) {
    EXPECT_EQ(Protocol::CURRENT(), "https://");
    EXPECT_EQ(Protocol::DEFAULT, "https://");
    EXPECT_EQ(Protocol::FACEBOOK_SHARE, "https://");
    Protocol::init("no scheme here");
    EXPECT_EQ(Protocol::CURRENT(), "https://");
    // The second :// sits in the query and must not be taken for the scheme.
    Protocol::init("http://example.test/app.swf?a=b://c");
    EXPECT_EQ(Protocol::CURRENT(), "http://");
    Protocol::reset();
    EXPECT_EQ(Protocol::CURRENT(), "https://");
}

TEST(Protocol, PlainHttpReachesOnlyThisMachine) {
    const struct {
        const char* requested;
        const char* root;
        const char* expected;
    } cases[] = {
        {"http://", "127.0.0.1:8080/", "http://"},   {"http://", "localhost:9000/", "http://"},
        {"http://", "publish.example.test/", "https://"}, {"http://", "127.0.0.1.example.test/", "https://"},
        {"https://", "127.0.0.1:8080/", "https://"}, {"ftp://", "localhost/", "https://"},
    };
    for (const auto& c : cases) {
        Protocol::initForService(c.requested, c.root);
        EXPECT_EQ(Protocol::CURRENT(), c.expected) << c.requested << ' ' << c.root;
    }
    Protocol::reset();
}
