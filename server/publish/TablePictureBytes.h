#pragma once

#include "publish/PictureBytes.h"

namespace publish {

// Images in the database row itself, so that every instance on one PostgreSQL database serves the
// same gallery; the row's one insert stores the bytes and makes them visible together.
class TablePictureBytes : public PictureBytes {
public:
    bool keep(const QString&, PictureKind, const QByteArray&) override { return true; }
    QVariant column(const QByteArray& bytes) const override { return bytes; }
    std::optional<QByteArray> load(const QString&, PictureKind, const QVariant& column) const override {
        return column.toByteArray();
    }
};

} // namespace publish
