/*
 * Checks how the kind of system is worked out from three device texts: operating system, runtime
 * version and manufacturer. Platform remembers its answers, so a test that changes the device
 * facts has to call Platform::reset() before the new ones count. The fixture saves the real facts
 * and puts them back afterwards.
 */
#include "app/utils/Platform.h"

#include "runtime/services/Device.h"

#include <gtest/gtest.h>

using velmora::utils::Platform;

namespace {

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = rt::Device::facts(); }
    void TearDown() override {
        rt::Device::setFacts(saved_);
        // Comes after the facts are restored, so that later answers are worked out from the real
        // device again.
        Platform::reset();
    }
    static void device(const char* os, const char* runtime, const char* manufacturer) {
        rt::Device::Facts facts;
        facts.operatingSystem = QString::fromUtf8(os);
        facts.runtimeVersion = QString::fromUtf8(runtime);
        facts.manufacturer = QString::fromUtf8(manufacturer);
        rt::Device::setFacts(facts);
        // Without this the second row of a table would still get the answers of the first.
        Platform::reset();
    }

    rt::Device::Facts saved_;
};

TEST_F(PlatformTest, TellsTheKindOfSystemFromTheDeviceTexts) {
    const struct {
        const char* os;
        const char* runtime;
        const char* manufacturer;
        bool pc, windows, android, ios;
    } cases[] = {
        {"Windows 10", "DSK 1.0", "Desktop Windows", true, true, false, false},
        {"Mac OS 14.1", "DSK 1.0", "Desktop Mac", true, false, false, false},
        {"Linux 6.1.0", "DSK 1.0", "Desktop Linux", true, false, false, false},
        // Android runs on Linux but is no desktop; either text gives it away.
        {"Linux 3.4.0", "AND 1.0", "Android Linux", false, false, true, false},
        {"Linux 3.4.0", "DSK 1.0", "Android Linux", false, false, true, false},
        {"Linux 3.4.0", "AND 1.0", "", false, false, true, false},
        {"iPhone OS 17.0", "IOS 1.0", "Apple iOS", false, false, false, true},
        {"", "", "", false, false, false, false},
    };
    for (const auto& c : cases) {
        device(c.os, c.runtime, c.manufacturer);
        EXPECT_EQ(Platform::isPC(), c.pc) << c.os << " " << c.runtime;
        EXPECT_EQ(Platform::highPerformance(), c.pc) << c.os;
        EXPECT_EQ(Platform::isWindows(), c.windows) << c.os;
        EXPECT_EQ(Platform::isAndroid(), c.android) << c.os << " " << c.runtime;
        // isipad() is expected to be true for the iPhone row as well, so it stands for iOS in
        // general.
        EXPECT_EQ(Platform::isipad(), c.ios) << c.os;
        // A device with no texts is not taken for a desktop: it counts as kOther, just like the
        // mobile ones.
        EXPECT_EQ(Platform::kind(), c.pc ? Platform::kDesktop : Platform::kOther) << c.os;
    }
}

TEST_F(PlatformTest, KeepsEachAnswerOnceWorkedOut) {
    device("Linux 3.4.0", "AND 1.0", "Android Linux");
    ASSERT_TRUE(Platform::isAndroid());
    rt::Device::Facts desktop;
    // The other facts keep their defaults, so after the reset the Linux text alone has to be
    // enough for a desktop.
    desktop.operatingSystem = "Linux 6.1.0";
    rt::Device::setFacts(desktop);
    EXPECT_TRUE(Platform::isAndroid());
    EXPECT_FALSE(Platform::isPC()) << "worked out from the cached Android answer";
    Platform::reset();
    EXPECT_EQ(Platform::kind(), Platform::kDesktop);
}

} // namespace
