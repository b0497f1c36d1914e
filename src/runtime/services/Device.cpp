/*
 * Keeps one set of device facts for the process, filled from Qt on first use and replaced as a
 * whole by overrides. facts() is the way in for parameter() and applyLaunchOptions(), so either
 * may trigger the platform reading. The result is kept: a reading taken before a screen is
 * available stays at the default dpi until setFacts() replaces it.
 */
#include "runtime/services/Device.h"

#include "runtime/services/LaunchOptions.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>

namespace rt {

namespace {

// A local static is built on first call, so it is ready even for callers that run during static
// initialisation. Empty means not read yet.
std::optional<Device::Facts>& current() {
    static std::optional<Device::Facts> facts;
    return facts;
}

struct SystemNames {
    const char* productType; // as QSysInfo::productType() gives it
    const char* system;
    const char* manufacturer;
    const char* runtimePrefix;
};

// Systems not listed are taken for desktop Linux and its relatives.
constexpr SystemNames kSystems[] = {
    {"android", "Linux", "Android Linux", "AND"},
    {"ios", "iPhone OS", "Apple iOS", "IOS"},
    {"windows", "Windows", "Desktop Windows", "DSK"},
    {"macos", "Mac OS", "Desktop Macintosh", "DSK"},
};
constexpr SystemNames kOtherSystem{"", "Linux", "Desktop Linux", "DSK"};

const SystemNames& systemNames() {
    const QString type = QSysInfo::productType();
    for (const SystemNames& names : kSystems)
        if (type == QLatin1String(names.productType))
            return names;
    return kOtherSystem;
}

// Systems reported as "Linux", Android among them, give the kernel's version; the others give the
// product's.
QString systemVersion(const SystemNames& names) {
    const bool kernelNamed = QLatin1String(names.system) == QLatin1String("Linux");
    return kernelNamed ? QSysInfo::kernelVersion() : QSysInfo::productVersion();
}

// Without a primary screen this gives the default of Facts, 96.
double screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->physicalDotsPerInch() : Device::Facts{}.dpi;
}

// The "C" locale of a bare system names no language; English is what such a system shows.
QString languageCode() {
    const QLocale::Language language = QLocale::system().language();
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return QStringLiteral("en");
    return QLocale::languageToCode(language);
}

bool touchScreenPresent() {
    for (const QInputDevice* device : QInputDevice::devices())
        if (device->type() == QInputDevice::DeviceType::TouchScreen)
            return true;
    return false;
}

} // namespace

// The reference points into the shared storage, so a later setFacts() changes what its holder
// sees.
const Device::Facts& Device::facts() {
    if (!current())
        current() = fromPlatform();
    return *current();
}

void Device::setFacts(Facts facts) {
    current() = std::move(facts);
}

// Works on a copy of the facts in use, so options left unset keep their current values, including
// those from an earlier override.
void Device::applyLaunchOptions(const LaunchOptions& options) {
    Facts next = facts();
    next.dpi = options.dpi.value_or(next.dpi);
    next.language = options.language.value_or(next.language);
    next.touch = options.touch.value_or(next.touch);
    next.operatingSystem = options.operatingSystem.value_or(next.operatingSystem);
    next.manufacturer = options.manufacturer.value_or(next.manufacturer);
    next.runtimeVersion = options.runtimeVersion.value_or(next.runtimeVersion);
    // Merged by name: a launch parameter replaces one of the same name and leaves the others.
    for (const auto& [name, value] : options.parameters)
        next.parameters[name] = value;
    setFacts(std::move(next));
}

Device::Facts Device::fromPlatform() {
    const SystemNames& names = systemNames();
    Facts facts;
    facts.dpi = screenDpi();
    facts.language = languageCode();
    // Both parts are filled in by one arg() call, so a percent sign in the first could not be
    // taken for a placeholder.
    facts.operatingSystem = QStringLiteral("%1 %2").arg(QLatin1String(names.system), systemVersion(names));
    facts.manufacturer = QLatin1String(names.manufacturer);
    facts.runtimeVersion =
        QStringLiteral("%1 %2").arg(QLatin1String(names.runtimePrefix), QLatin1String(qVersion()));
    facts.touch = touchScreenPresent();
    return facts;
}

std::optional<QString> Device::parameter(const QString& name) {
    const auto& parameters = facts().parameters;
    const auto found = parameters.find(name);
    if (found == parameters.end())
        return std::nullopt;
    return found->second;
}

} // namespace rt
