#include "publish/Database.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QUrlQuery>

namespace publish {

namespace {

QString nextConnectionName() {
    static QAtomicInteger<int> counter;
    return QStringLiteral("publish-%1").arg(counter.fetchAndAddRelaxed(1));
}

// "sslmode=require&connect_timeout=5" as QPSQL's "sslmode=require;connect_timeout=5".
QString connectOptions(const QUrl& address) {
    QStringList options;
    for (const auto& [name, value] : QUrlQuery(address).queryItems(QUrl::FullyDecoded))
        options << name + QLatin1Char('=') + value;
    return options.join(QLatin1Char(';'));
}

} // namespace

Database::Database(const QString& driver) : connection_(nextConnectionName()) {
    QSqlDatabase::addDatabase(driver, connection_);
}

Database::~Database() {
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

std::unique_ptr<Database> Database::openSqlite(const QString& file, QString* error) {
    std::unique_ptr<Database> database(new Database(QStringLiteral("QSQLITE")));
    QSqlDatabase::database(database->connection_, false).setDatabaseName(file);
    if (!database->open(error))
        return nullptr;
    // A write-ahead log keeps readers off the writer's way; a full sync makes an answered upload
    // survive a power cut.
    database->run(QStringLiteral("PRAGMA journal_mode=WAL"));
    database->run(QStringLiteral("PRAGMA synchronous=FULL"));
    return database->createTables(error) ? std::move(database) : nullptr;
}

std::unique_ptr<Database> Database::openPostgres(const QUrl& address, QString* error) {
    std::unique_ptr<Database> database(new Database(QStringLiteral("QPSQL")));
    QSqlDatabase db = QSqlDatabase::database(database->connection_, false);
    db.setHostName(address.host());
    db.setPort(address.port(5432));
    db.setUserName(address.userName(QUrl::FullyDecoded));
    db.setPassword(address.password(QUrl::FullyDecoded));
    db.setDatabaseName(address.path(QUrl::FullyDecoded).mid(1));
    db.setConnectOptions(connectOptions(address));
    database->postgres_ = true;
    if (!database->open(error))
        return nullptr;
    // The second instance to start would be told that the tables exist already.
    database->run(QStringLiteral("SET client_min_messages TO WARNING"));
    return database->createTables(error) ? std::move(database) : nullptr;
}

bool Database::open(QString* error) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.open())
        return true;
    *error = db.lastError().text();
    return false;
}

bool Database::createTables(QString* error) {
    // Several instances may start at once on one PostgreSQL database: "if not exists" keeps the
    // later ones from failing, and a unique violation of a table made meanwhile is retried once.
    const QString images =
        QStringLiteral("CREATE TABLE IF NOT EXISTS images (id TEXT NOT NULL, kind TEXT NOT NULL, "
                       "uid TEXT NOT NULL, bytes %1, PRIMARY KEY (id, kind))")
            .arg(blobType());
    const QString links =
        QStringLiteral("CREATE TABLE IF NOT EXISTS links (code TEXT PRIMARY KEY, id TEXT NOT NULL UNIQUE)");
    // JPEG bytes do not compress: PostgreSQL is told not to try.
    const QString uncompressed = QStringLiteral("ALTER TABLE images ALTER COLUMN bytes SET STORAGE EXTERNAL");
    for (int attempt = 0; attempt < 2; ++attempt)
        if (runOnce(images, {}) && runOnce(links, {}) && (!postgres_ || runOnce(uncompressed, {})))
            return true;
    *error = lastError_;
    return false;
}

Lookup<QVariant> Database::first(const QString& sql, const QVariantList& values) {
    auto query = run(sql, values);
    if (!query)
        return Lookup<QVariant>::failed();
    return query->next() ? Lookup<QVariant>::found(query->value(0)) : Lookup<QVariant>::missing();
}

QString Database::blobType() const {
    return postgres_ ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
}

bool Database::execPrepared(QSqlQuery& query, const QString& sql, const QVariantList& values) {
    if (!query.prepare(sql))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

std::optional<QSqlQuery> Database::runOnce(const QString& sql, const QVariantList& values) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // PostgreSQL prepares no DDL: statements without values run as they are.
    if (values.isEmpty() ? query.exec(sql) : execPrepared(query, sql, values))
        return query;
    lastError_ = query.lastError().text();
    return std::nullopt;
}

std::optional<QSqlQuery> Database::run(const QString& sql, const QVariantList& values) {
    if (auto query = runOnce(sql, values))
        return query;
    if (!postgres_)
        return std::nullopt;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    db.close();
    return db.open() ? runOnce(sql, values) : std::nullopt;
}

} // namespace publish
