#pragma once

#include "publish/PictureBytes.h"

#include <QString>

namespace publish {

// Images as files in one folder, named after their id and kind (ids are checked before they get
// here, so they are safe file names). Files are replaced whole through a temporary file.
class FolderPictureBytes : public PictureBytes {
public:
    explicit FolderPictureBytes(QString folder) : folder_(std::move(folder)) {}

    bool keep(const QString& id, PictureKind kind, const QByteArray& bytes) override;
    QVariant column(const QByteArray& bytes) const override;
    std::optional<QByteArray> load(const QString& id, PictureKind kind,
                                   const QVariant& column) const override;

private:
    QString path(const QString& id, PictureKind kind) const;

    QString folder_;
};

} // namespace publish
