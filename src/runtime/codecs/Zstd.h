#pragma once

#include <QByteArray>
#include <optional>

namespace rt {

// zstd frames in memory, for large files written often and read back soon. The writer uses a fast
// level whose literals are left unencoded, so reading back costs little more than a copy; the reader
// takes only frames that state their content size, together no larger than maxSize, so a small
// hostile file cannot make it allocate without bound.
class Zstd {
public:
    // Whether bytes begin as a zstd frame does.
    static bool isFrame(const QByteArray& bytes);
    // The bytes as one zstd frame that states its content size. Safe on any thread.
    static QByteArray compress(const QByteArray& bytes);
    // The bytes in bands of frameBytes (the last may be shorter), each compressed as a frame of its
    // own that states its content size, the frames one after another, so that a reader can
    // decompress the bands at once. Empty when compression fails. Safe on any thread.
    static QByteArray compressFrames(const QByteArray& bytes, qsizetype frameBytes);
    // The content of bytes holding one or more frames one after another, joined; none when one is
    // damaged, truncated, followed by bytes that are no frame, does not state its size, or when they
    // would exceed maxSize together.
    static std::optional<QByteArray> decompress(const QByteArray& bytes, qsizetype maxSize);
};

} // namespace rt
