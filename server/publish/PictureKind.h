#pragma once

#include <QString>

namespace publish {

// The two images a picture id can have: the picture itself (export.php) and its thumbnail
// (thumbnail.php). Each is stored and replaced on its own.
enum class PictureKind { Picture, Thumbnail };

// The name a kind is stored under.
inline QString kindName(PictureKind kind) {
    return kind == PictureKind::Picture ? QStringLiteral("picture") : QStringLiteral("thumbnail");
}

} // namespace publish
