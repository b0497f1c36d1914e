/*
 * Sets up and runs a throwaway PostgreSQL cluster in a temporary folder. start() picks the newest
 * installed binaries, hands the folder to nobody when the test is root, runs initdb there and then
 * tries up to three ports until the server logs that it is ready. Each launch() overwrites port_,
 * which createDatabase() and address() read, so both depend on a start() that returned true.
 */
#include "testing/PostgresServer.h"

#include "testing/FreePort.h"

#include <QCollator>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <unistd.h>

namespace publish::testing {

namespace {

// initdb creates this name as the cluster's superuser, and trust authentication lets
// createDatabase() log in with it and no password.
const QString user = QStringLiteral("velmora");

} // namespace

QString PostgresServer::binaries() {
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Numeric order puts version 10 before 9; plain text order would rank "9" highest and pick the
    // older server.
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(found.begin(), found.end(),
              [&](const QString& a, const QString& b) { return numeric.compare(a, b) > 0; });
    for (const QString& version : found) {
        const QString bin = versions.filePath(version + QStringLiteral("/bin"));
        // A version folder counts only when it holds both programs; otherwise the loop goes on to
        // the next older one.
        if (QFile::exists(bin + QStringLiteral("/postgres")) &&
            QFile::exists(bin + QStringLiteral("/initdb")))
            return bin;
    }
    return {};
}

bool PostgresServer::ownFolder() {
    // PostgreSQL refuses to run as root, so a root test runs it as nobody, who can use the private
    // temporary folder only after owning it. Any other user already owns it.
    if (::geteuid() != 0)
        return true;
    if (::chown(QFile::encodeName(folder_.path()).constData(), ChildProcess::nobodyUid(),
                ChildProcess::nobodyGid()) == 0)
        return true;
    error_ = QStringLiteral("cannot hand %1 to nobody").arg(folder_.path());
    return false;
}

bool PostgresServer::initialise(const QString& bin) {
    init_.runAsNobody();
    if (init_.runToEnd(bin + QStringLiteral("/initdb"),
                       {QStringLiteral("-D"), folder_.filePath(QStringLiteral("data")), QStringLiteral("-U"),
                        user, QStringLiteral("--auth=trust"), QStringLiteral("--no-sync"),
                        QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C")},
                       120))
        return true;
    error_ = init_.error();
    return false;
}

bool PostgresServer::start() {
    const QString bin = binaries();
    if (bin.isEmpty()) {
        error_ = QStringLiteral(
            "PostgreSQL not found under /usr/lib/postgresql/*/bin: install the postgresql package");
        return false;
    }
    if (!folder_.isValid() || !ownFolder() || !initialise(bin))
        return false;
    // The free port may be taken by another test's server before this one binds it: try another.
    for (int attempt = 0; attempt < 3; ++attempt)
        if (launch(bin))
            return true;
    return false;
}

bool PostgresServer::launch(const QString& bin) {
    // Taken anew on each attempt, so that a retry does not meet the same port conflict again.
    port_ = FreePort::take();
    server_.runAsNobody();
    // fsync off: the test's cluster is thrown away, and syncing would only slow the load down.
    if (!server_.start(bin + QStringLiteral("/postgres"),
                       {QStringLiteral("-D"), folder_.filePath(QStringLiteral("data")), QStringLiteral("-p"),
                        QString::number(port_), QStringLiteral("-k"), folder_.path(), QStringLiteral("-c"),
                        QStringLiteral("listen_addresses=127.0.0.1"), QStringLiteral("-c"),
                        QStringLiteral("fsync=off"), QStringLiteral("-c"),
                        QStringLiteral("max_connections=200"), QStringLiteral("-c"),
                        QStringLiteral("log_line_prefix=")})) {
        error_ = server_.error();
        return false;
    }
    // The empty log_line_prefix set above makes the line start with "LOG:", and initdb's C locale
    // keeps the message in English; changing either would break this match.
    if (server_.awaitLine(QStringLiteral("LOG:  database system is ready to accept connections"), 60)
            .has_value())
        return true;
    error_ = server_.error();
    return false;
}

bool PostgresServer::createDatabase(const QString& name) {
    bool created = false;
    {
        // The inner block destroys db before removeDatabase() runs, because Qt warns about a
        // connection that is removed while still in use.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("postgres-admin"));
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(port_);
        db.setUserName(user);
        // initdb always makes the database "postgres", so there is one to connect to before the
        // requested one exists.
        db.setDatabaseName(QStringLiteral("postgres"));
        created = db.open() && QSqlQuery(db).exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
        if (!created)
            error_ = db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("postgres-admin"));
    return created;
}

QString PostgresServer::address(const QString& database) const {
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3").arg(user).arg(port_).arg(database);
}

} // namespace publish::testing
