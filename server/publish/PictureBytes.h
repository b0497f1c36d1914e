#pragma once

#include "publish/PictureKind.h"

#include <QByteArray>
#include <QVariant>
#include <optional>

namespace publish {

// Where the bytes of stored images live: files beside the SQLite database, or the database row
// itself. The row is written after keep() succeeds, so an image is visible only once whole.
class PictureBytes {
public:
    virtual ~PictureBytes() = default;
    // Keeps the bytes where load() finds them, replacing what was kept before as one step; false,
    // with the old bytes left in place, when that fails.
    virtual bool keep(const QString& id, PictureKind kind, const QByteArray& bytes) = 0;
    // What the row's bytes column holds for these bytes.
    virtual QVariant column(const QByteArray& bytes) const = 0;
    // The bytes of an image whose row holds column; none when they cannot be read.
    virtual std::optional<QByteArray> load(const QString& id, PictureKind kind,
                                           const QVariant& column) const = 0;
};

} // namespace publish
