#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <variant>

namespace rt {

// What the command line asks for. Device facts left unset keep the platform's own values.
struct LaunchOptions {
    // Print the options (--help, -h) or the version (--version) and end.
    bool help = false;
    bool version = false;
    bool headless = false;
    // Show the small demo scene instead of the application (--demo).
    bool demo = false;
    QString scriptPath;
    QSize screen{480, 800};
    std::optional<double> dpi;
    std::optional<QString> language;
    std::optional<bool> touch;
    std::optional<QString> operatingSystem;
    std::optional<QString> manufacturer;
    std::optional<QString> runtimeVersion;
    // The --param name=value pairs, later ones replacing earlier ones of the same name.
    std::map<QString, QString> parameters;

    // Parses the arguments (the program name first); gives an error text for anything malformed.
    static std::variant<LaunchOptions, QString> parse(const QStringList& arguments);
    // One paragraph listing the options, for the error output.
    static QString usage();
    // The usage and what each option does, one per line, for --help.
    static QString helpText();
};

} // namespace rt
