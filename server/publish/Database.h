#pragma once

#include "publish/Lookup.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <memory>
#include <optional>

namespace publish {

// The service's one connection to its tables: an SQLite file, or a PostgreSQL database shared with
// other instances. Every statement is parameterised; values never become SQL text.
//
// Tables: images (id, kind, uid, bytes), one row per stored picture or thumbnail, written only once
// the image is whole; links (code, id), one short code per picture id.
class Database {
public:
    // Opens the SQLite file (created when missing) and its tables; none with error set on failure.
    static std::unique_ptr<Database> openSqlite(const QString& file, QString* error);
    // Opens the PostgreSQL database at a postgresql://user:password@host:port/name address and its
    // tables; none with error set on failure.
    static std::unique_ptr<Database> openPostgres(const QUrl& address, QString* error);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement with its ? placeholders bound to values in order. A PostgreSQL connection
    // that was lost is opened again and the statement run once more. None when it failed.
    std::optional<QSqlQuery> run(const QString& sql, const QVariantList& values = {});
    // The first column of the first row a query gives: missing when it gives no row.
    Lookup<QVariant> first(const QString& sql, const QVariantList& values);
    // The type the bytes column is declared with.
    QString blobType() const;

private:
    explicit Database(const QString& driver);
    bool open(QString* error);
    bool createTables(QString* error);
    static bool execPrepared(QSqlQuery& query, const QString& sql, const QVariantList& values);
    std::optional<QSqlQuery> runOnce(const QString& sql, const QVariantList& values);

    QString connection_;
    QString lastError_;
    bool postgres_ = false;
};

} // namespace publish
