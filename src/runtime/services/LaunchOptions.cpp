/*
 * Turns the program's arguments into a LaunchOptions or one line of error text. The option objects
 * below are shared: parse() registers them with a parser, and the apply functions look values up
 * through the same objects. After the parser accepts the syntax, applyMode, applyDeviceFacts and
 * applyParameters run in that order, each filling its part of the options, and the first to return
 * a text ends the parse with it. The usage and help texts are written by hand, so a change to an
 * option has to be repeated there.
 */
#include "runtime/services/LaunchOptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <cmath>

namespace rt {

namespace {

const QCommandLineOption helpOption(QStringList{QStringLiteral("help"), QStringLiteral("h")});
const QCommandLineOption versionOption(QStringLiteral("version"));
const QCommandLineOption headlessOption(QStringLiteral("headless"));
const QCommandLineOption demoOption(QStringLiteral("demo"));
// From here on the options carry a value name, which makes the parser demand a value after them;
// the ones above are plain flags.
const QCommandLineOption scriptOption(QStringLiteral("script"), QString(), QStringLiteral("FILE"));
const QCommandLineOption screenOption(QStringLiteral("screen"), QString(), QStringLiteral("WxH"));
const QCommandLineOption dpiOption(QStringLiteral("dpi"), QString(), QStringLiteral("N"));
const QCommandLineOption langOption(QStringLiteral("lang"), QString(), QStringLiteral("CODE"));
const QCommandLineOption touchOption(QStringLiteral("touch"), QString(), QStringLiteral("on|off"));
const QCommandLineOption osOption(QStringLiteral("os"), QString(), QStringLiteral("NAME"));
const QCommandLineOption manufacturerOption(QStringLiteral("manufacturer"), QString(),
                                            QStringLiteral("NAME"));
const QCommandLineOption runtimeOption(QStringLiteral("runtime"), QString(), QStringLiteral("VERSION"));
const QCommandLineOption paramOption(QStringLiteral("param"), QString(), QStringLiteral("name=value"));

// An 8K screen with room to spare: the canvas and every full-screen raster are this many pixels,
// so a larger screen would only ask for gigabytes.
constexpr qint64 kMaxScreenPixels = qint64(8192) * 8192;

std::optional<QSize> parseScreen(const QString& text) {
    // At most five digits without a leading zero, so toInt() below cannot fail and neither side
    // can be zero: "0x800" and "480X800" are both refused.
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    // Multiplied in 64 bits because 99999 x 99999 is 9999800001, too much for an int. The limit is
    // on area, not on a side: 16384x4096 is exactly 67108864 pixels and passes.
    if (qint64(size.width()) * size.height() > kMaxScreenPixels)
        return std::nullopt;
    return size;
}

std::optional<QString> applyDeviceFacts(const QCommandLineParser& parser, LaunchOptions& options) {
    if (parser.isSet(dpiOption)) {
        bool ok = false;
        const double dpi = parser.value(dpiOption).toDouble(&ok);
        if (!ok || !std::isfinite(dpi) || dpi <= 0)
            return QStringLiteral("--dpi wants a positive number, not '%1'").arg(parser.value(dpiOption));
        options.dpi = dpi;
    }
    // Pairs each free-text option with the field it fills. An absent option leaves its field
    // unset, while one given with an empty value sets the field to an empty string.
    const std::pair<const QCommandLineOption*, std::optional<QString>*> texts[] = {
        {&langOption, &options.language},
        {&osOption, &options.operatingSystem},
        {&manufacturerOption, &options.manufacturer},
        {&runtimeOption, &options.runtimeVersion},
    };
    for (const auto& [option, field] : texts)
        if (parser.isSet(*option))
            *field = parser.value(*option);
    if (parser.isSet(touchOption)) {
        const QString touch = parser.value(touchOption);
        if (touch != QLatin1String("on") && touch != QLatin1String("off"))
            return QStringLiteral("--touch wants on or off, not '%1'").arg(touch);
        options.touch = touch == QLatin1String("on");
    }
    return std::nullopt;
}

std::optional<QString> applyParameters(const QCommandLineParser& parser, LaunchOptions& options) {
    for (const QString& pair : parser.values(paramOption)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        // Refuses both a missing "=" (-1) and an empty name (0). Only the first "=" splits, so
        // "a=b=c" gives the name "a" and the value "b=c", and "a=" gives an empty value.
        if (equals <= 0)
            return QStringLiteral("--param wants name=value, not '%1'").arg(pair);
        options.parameters[pair.left(equals)] = pair.mid(equals + 1);
    }
    return std::nullopt;
}

std::optional<QString> applyMode(const QCommandLineParser& parser, LaunchOptions& options) {
    options.headless = parser.isSet(headlessOption);
    options.demo = parser.isSet(demoOption);
    options.scriptPath = parser.value(scriptOption);
    // Headless mode and a script are accepted only together. An empty script path counts as none
    // given, so this check catches it as well.
    if (options.headless && options.scriptPath.isEmpty())
        return QStringLiteral("--headless needs --script FILE");
    if (!options.headless && !options.scriptPath.isEmpty())
        return QStringLiteral("--script runs only with --headless");
    if (parser.isSet(screenOption)) {
        const auto screen = parseScreen(parser.value(screenOption));
        if (!screen)
            return QStringLiteral("--screen wants WxH in pixels, at most 8192 x 8192 in area, not '%1'")
                .arg(parser.value(screenOption));
        options.screen = *screen;
    }
    return std::nullopt;
}

} // namespace

std::variant<LaunchOptions, QString> LaunchOptions::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    // Reads "-dpi" as "--dpi" instead of as the three short options d, p and i.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({helpOption, versionOption, headlessOption, demoOption, scriptOption, screenOption, dpiOption, langOption,
                       touchOption, osOption, manufacturerOption, runtimeOption, paramOption});
    // parse() only reports failure, leaving it to the caller to print the text and end. Unknown
    // options and missing values stop here, before help is looked at, so "--help --bogus" is still
    // an error while "--help --dpi x" is not.
    if (!parser.parse(arguments))
        return parser.errorText();
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
    LaunchOptions options;
    // Asking for help or the version needs nothing else to be right.
    options.help = parser.isSet(helpOption);
    options.version = parser.isSet(versionOption);
    if (options.help || options.version)
        return options;
    // The order decides which error is reported when there are several: "--headless --dpi x"
    // complains about the missing script. Options filled in before the error are discarded.
    for (const auto& step : {applyMode, applyDeviceFacts, applyParameters})
        if (auto error = step(parser, options))
            return *error;
    return options;
}

QString LaunchOptions::usage() {
    return QStringLiteral(
        "usage: velmora [--screen WxH] [--dpi N] [--lang CODE] [--touch on|off] "
        "[--os NAME] [--manufacturer NAME] [--runtime VERSION] [--param name=value]... [--demo] "
        "[--headless --script FILE] [--help] [--version]");
}

QString LaunchOptions::helpText() {
    return usage() + QStringLiteral(R"(

  --screen WxH          window or headless screen size in pixels (default 480x800)
  --dpi N               dots per inch the device reports
  --lang CODE           language code the device reports (en, ru, uk, ...)
  --touch on|off        whether the device reports touch events
  --os NAME             operating system text the device reports
  --manufacturer NAME   manufacturer text the device reports
  --runtime VERSION     runtime version text the device reports
  --param name=value    a launch parameter; may be repeated
  --demo                show the small runtime demo scene instead of the application
  --headless            run without a window on the virtual clock (needs --script)
  --script FILE         the steps to run in headless mode, one per line
  --help, -h            print this text and end
  --version             print the version and end)");
}

} // namespace rt
