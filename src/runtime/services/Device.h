#pragma once

#include <QString>
#include <map>
#include <optional>

namespace rt {

struct LaunchOptions;

// What the application may ask about the device it runs on. The facts come from the platform on
// first use; the command line (applyLaunchOptions) and tests (setFacts) override them.
class Device {
public:
    struct Facts {
        double dpi = 96;
        // ISO 639 code of the user's language, such as "en" or "ru".
        QString language;
        // "Windows 10", "Mac OS 14.1", "Linux 6.1.0", "iPhone OS 17.0", ...
        QString operatingSystem;
        // "Android Linux" on Android, "Apple iOS" on iOS, "Desktop " and the system elsewhere.
        QString manufacturer;
        // "AND", "IOS" or "DSK", a space and the runtime's version.
        QString runtimeVersion;
        bool touch = false;
        std::map<QString, QString> parameters;
    };

    // The facts in use; read from the platform on the first call.
    static const Facts& facts();
    // Replaces the facts in use.
    static void setFacts(Facts facts);
    // Overrides the facts in use with whatever the command line set.
    static void applyLaunchOptions(const LaunchOptions& options);
    // The facts the platform gives, ignoring any override.
    static Facts fromPlatform();

    // The launch parameter of that name, or none.
    static std::optional<QString> parameter(const QString& name);
};

} // namespace rt
