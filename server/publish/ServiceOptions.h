#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <variant>

namespace publish {

// How the service is started:
//   velmora-publish [--listen HOST:PORT] [--data DIR | --database postgresql://...] [--max-body BYTES]
// PORT 0 takes any free port (the one taken is printed). Without --database the SQLite file and the
// pictures go to DIR (the user's application data folder by default).
struct ServiceOptions {
    static constexpr qsizetype defaultMaxBodyBytes = 16 * 1024 * 1024;
    static constexpr quint16 defaultPort = 8080;

    QHostAddress host = QHostAddress::LocalHost;
    quint16 port = defaultPort;
    QString dataFolder;
    QUrl database;
    qsizetype maxBodyBytes = defaultMaxBodyBytes;

    // The options from the command line (arguments[0] is the program), or the usage error text.
    static std::variant<ServiceOptions, QString> parse(const QStringList& arguments);
};

} // namespace publish
