#pragma once

#include <optional>

namespace velmora::utils {

// What kind of system the application runs on, from the device's texts (operating system name,
// runtime version, manufacturer). Each answer is worked out on first use and then kept.
class Platform {
public:
    static constexpr int kUnknown = -1;
    static constexpr int kDesktop = 1;
    static constexpr int kOther = 2;

    // kDesktop when isPC(), kOther otherwise; computed on first use.
    static int kind();
    // Windows, Mac, or Linux that is not Android.
    static bool isPC();
    // The operating system name contains "Windows".
    static bool isWindows();
    // The runtime version contains "AND" or the manufacturer contains "Android".
    static bool isAndroid();
    // The runtime version contains "IOS": any iOS device, not only tablets.
    static bool isipad();
    // Same as isPC().
    static bool highPerformance() { return isPC(); }

    // For tests: forgets every cached answer, so the next call reads the device facts again.
    static void reset();

private:
    static bool cached(std::optional<bool>& slot, bool (*compute)());
    static bool computePC();
    static bool computeWindows();
    static bool computeAndroid();
    static bool computeIpad();

    static inline int kind_ = kUnknown;
    static inline std::optional<bool> pc_;
    static inline std::optional<bool> windows_;
    static inline std::optional<bool> android_;
    static inline std::optional<bool> ipad_;
};

} // namespace velmora::utils
