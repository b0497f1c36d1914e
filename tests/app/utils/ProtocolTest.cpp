#include "app/utils/Protocol.h"

#include <gtest/gtest.h>

using velmora::utils::Protocol;

TEST(Protocol, StaysSecureUnlessALoadingAddressNamesItsScheme) {
    EXPECT_EQ(Protocol::CURRENT(), "https://");
    EXPECT_EQ(Protocol::DEFAULT, "https://");
    EXPECT_EQ(Protocol::FACEBOOK_SHARE, "https://");
    Protocol::init("no scheme here");
    EXPECT_EQ(Protocol::CURRENT(), "https://");
    // The query holds a second "://", so the scheme must end at the first.
    Protocol::init("http://example.test/app.swf?a=b://c");
    EXPECT_EQ(Protocol::CURRENT(), "http://");
    Protocol::reset();
    EXPECT_EQ(Protocol::CURRENT(), "https://");
}
