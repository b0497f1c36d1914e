#include "publish/Gallery.h"

namespace publish {

Lookup<QString> Gallery::otherOwner(const Upload& upload) {
    return database_
        .first(QStringLiteral("SELECT uid FROM images WHERE id = ? AND uid <> ?"), {upload.sid, upload.uid})
        .map([](const QVariant& uid) { return uid.toString(); });
}

Gallery::Outcome Gallery::store(const Upload& upload) {
    const Lookup<QString> other = otherOwner(upload);
    if (other.state == Lookup<QString>::State::Failed)
        return Outcome::Failed;
    if (other.state == Lookup<QString>::State::Found)
        return Outcome::Taken;
    if (!bytes_.keep(upload.sid, upload.kind, upload.jpeg))
        return Outcome::Failed;
    auto query = database_.run(QStringLiteral("INSERT INTO images (id, kind, uid, bytes) VALUES (?, ?, ?, ?) "
                                              "ON CONFLICT (id, kind) DO UPDATE SET bytes = excluded.bytes "
                                              "WHERE images.uid = excluded.uid"),
                               {upload.sid, kindName(upload.kind), upload.uid, bytes_.column(upload.jpeg)});
    if (!query)
        return Outcome::Failed;
    return query->numRowsAffected() > 0 ? Outcome::Stored : Outcome::Taken;
}

Lookup<QByteArray> Gallery::image(const QString& id, PictureKind kind) {
    const Lookup<QVariant> column = database_.first(
        QStringLiteral("SELECT bytes FROM images WHERE id = ? AND kind = ?"), {id, kindName(kind)});
    if (column.state != Lookup<QVariant>::State::Found)
        return column.map([](const QVariant&) { return QByteArray(); });
    auto bytes = bytes_.load(id, kind, column.value);
    return bytes ? Lookup<QByteArray>::found(*bytes) : Lookup<QByteArray>::failed();
}

Lookup<bool> Gallery::hasPicture(const QString& id) {
    return database_
        .first(QStringLiteral("SELECT 1 FROM images WHERE id = ? AND kind = ?"),
               {id, kindName(PictureKind::Picture)})
        .map([](const QVariant&) { return true; });
}

} // namespace publish
