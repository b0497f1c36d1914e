#pragma once

#include <QByteArray>
#include <optional>

namespace rt {

// zlib streams in memory, and CRC-32 sums. Decompression refuses to produce more than maxSize bytes,
// so a small hostile stream cannot make it allocate without bound.
class Zlib {
public:
    // The bytes as one zlib-format stream (header, DEFLATE data, Adler-32).
    static QByteArray compress(const QByteArray& bytes);
    // The content of a zlib-format stream; none when it is damaged, truncated or would exceed maxSize.
    static std::optional<QByteArray> uncompress(const QByteArray& stream, qsizetype maxSize);
    // The content of a raw DEFLATE stream (no header, no checksum); none as for uncompress.
    static std::optional<QByteArray> inflateRaw(const QByteArray& stream, qsizetype maxSize);
    // The CRC-32 of size bytes at data; with `before`, that of bytes whose CRC-32 was `before`
    // followed by these.
    static quint32 crc32(const char* data, qsizetype size, quint32 before = 0);
    // The CRC-32 of bytes whose CRC-32 is first followed by secondSize bytes whose CRC-32 is second,
    // so that pieces summed apart make the sum of the whole.
    static quint32 crc32Combine(quint32 first, quint32 second, qsizetype secondSize);
};

} // namespace rt
