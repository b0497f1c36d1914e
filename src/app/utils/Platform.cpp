/*
 * Answers platform questions by searching the device's texts for fixed fragments. Each question
 * has its own optional slot, which cached() fills by calling the matching compute function once.
 * kind() is built on isPC(), which may in turn ask isAndroid(), so one call can fill several
 * slots.
 */
#include "app/utils/Platform.h"

#include "runtime/services/Device.h"

namespace velmora::utils {

namespace {

bool osContains(const char* text) {
    return rt::Device::facts().operatingSystem.contains(QLatin1String(text));
}

} // namespace

int Platform::kind() {
    if (kind_ == kUnknown)
        kind_ = isPC() ? kDesktop : kOther;
    return kind_;
}

bool Platform::isPC() {
    return cached(pc_, computePC);
}

bool Platform::isWindows() {
    return cached(windows_, computeWindows);
}

bool Platform::isAndroid() {
    return cached(android_, computeAndroid);
}

bool Platform::isipad() {
    return cached(ipad_, computeIpad);
}

void Platform::reset() {
    // kind_ and pc_ are derived from other answers, so all the slots are cleared together; one
    // left behind would keep reflecting the old device facts.
    kind_ = kUnknown;
    pc_.reset();
    windows_.reset();
    android_.reset();
    ipad_.reset();
}

bool Platform::cached(std::optional<bool>& slot, bool (*compute)()) {
    if (!slot)
        slot = compute();
    return *slot;
}

bool Platform::computePC() {
    // isAndroid() is asked only when the name contains "Linux" and neither "Windows" nor "Mac".
    return osContains("Windows") || osContains("Mac") || (osContains("Linux") && !isAndroid());
}

bool Platform::computeWindows() {
    return osContains("Windows");
}

bool Platform::computeAndroid() {
    const rt::Device::Facts& facts = rt::Device::facts();
    return facts.runtimeVersion.contains(QLatin1String("AND")) ||
           facts.manufacturer.contains(QLatin1String("Android"));
}

bool Platform::computeIpad() {
    return rt::Device::facts().runtimeVersion.contains(QLatin1String("IOS"));
}

} // namespace velmora::utils
