#include "publish/ServiceOptions.h"

#include <QCommandLineParser>
#include <QStandardPaths>

namespace publish {

namespace {

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption listen{QStringLiteral("listen"), QStringLiteral("Address and port to serve on."),
                              QStringLiteral("HOST:PORT"), QStringLiteral("127.0.0.1:8080")};
    QCommandLineOption data{QStringLiteral("data"),
                            QStringLiteral("Folder for the SQLite database and pictures."),
                            QStringLiteral("DIR")};
    QCommandLineOption database{QStringLiteral("database"),
                                QStringLiteral("PostgreSQL address; pictures are then kept in the database."),
                                QStringLiteral("postgresql://...")};
    QCommandLineOption maxBody{QStringLiteral("max-body"),
                               QStringLiteral("Largest picture accepted, in bytes."),
                               QStringLiteral("BYTES")};

    Parser() { parser.addOptions({listen, data, database, maxBody}); }
};

std::optional<QString> readListen(const QString& text, ServiceOptions& options) {
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    if (colon < 0 || !ok || port > 65535 || !options.host.setAddress(text.left(colon)))
        return QStringLiteral("--listen wants HOST:PORT with a numeric host, not %1").arg(text);
    options.port = quint16(port);
    return std::nullopt;
}

std::optional<QString> readDatabase(const QString& text, ServiceOptions& options) {
    options.database = QUrl(text, QUrl::StrictMode);
    const QString scheme = options.database.scheme();
    if (!options.database.isValid() ||
        (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres")))
        return QStringLiteral("--database wants a postgresql:// address, not %1").arg(text);
    return std::nullopt;
}

std::optional<QString> readMaxBody(const QString& text, ServiceOptions& options) {
    bool ok = false;
    options.maxBodyBytes = text.toLongLong(&ok);
    if (!ok || options.maxBodyBytes <= 0)
        return QStringLiteral("--max-body wants a positive number of bytes, not %1").arg(text);
    return std::nullopt;
}

} // namespace

std::variant<ServiceOptions, QString> ServiceOptions::parse(const QStringList& arguments) {
    Parser p;
    if (!p.parser.parse(arguments))
        return p.parser.errorText();
    if (!p.parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument %1").arg(p.parser.positionalArguments().first());
    if (p.parser.isSet(p.data) && p.parser.isSet(p.database))
        return QStringLiteral("--data and --database exclude each other");
    ServiceOptions options;
    if (auto error = readListen(p.parser.value(p.listen), options))
        return *error;
    if (p.parser.isSet(p.database))
        if (auto error = readDatabase(p.parser.value(p.database), options))
            return *error;
    if (p.parser.isSet(p.maxBody))
        if (auto error = readMaxBody(p.parser.value(p.maxBody), options))
            return *error;
    options.dataFolder = p.parser.isSet(p.data)
                             ? p.parser.value(p.data)
                             : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return options;
}

} // namespace publish
