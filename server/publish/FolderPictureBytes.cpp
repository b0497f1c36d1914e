#include "publish/FolderPictureBytes.h"

#include <QFile>
#include <QSaveFile>

namespace publish {

QString FolderPictureBytes::path(const QString& id, PictureKind kind) const {
    return QStringLiteral("%1/%2.%3.jpg").arg(folder_, id, kindName(kind));
}

bool FolderPictureBytes::keep(const QString& id, PictureKind kind, const QByteArray& bytes) {
    QSaveFile file(path(id, kind));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QVariant FolderPictureBytes::column(const QByteArray&) const {
    return QVariant(QMetaType::fromType<QByteArray>());
}

std::optional<QByteArray> FolderPictureBytes::load(const QString& id, PictureKind kind,
                                                   const QVariant&) const {
    QFile file(path(id, kind));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace publish
