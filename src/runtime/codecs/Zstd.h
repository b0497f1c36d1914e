#pragma once

#include <QByteArray>
#include <optional>

namespace rt {

// zstd frames in memory, for large files written often and read back soon. The writer uses a fast
// level whose literals are left unencoded, so reading back costs little more than a copy; the reader
// takes only a frame that states its content size, no larger than maxSize, so a small hostile file
// cannot make it allocate without bound.
class Zstd {
public:
    // Whether bytes begin as a zstd frame does.
    static bool isFrame(const QByteArray& bytes);
    // The bytes as one zstd frame that states its content size. Safe on any thread.
    static QByteArray compress(const QByteArray& bytes);
    // The content of bytes holding exactly one frame; none when it is damaged, truncated, followed by
    // more bytes, does not state its size or would exceed maxSize.
    static std::optional<QByteArray> decompress(const QByteArray& bytes, qsizetype maxSize);
};

} // namespace rt
