#include "runtime/codecs/Zlib.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>

namespace rt {

namespace {

constexpr int kZlibWindow = 15;
constexpr int kRawWindow = -15;
constexpr qsizetype kChunk = 64 * 1024;

// Inflates the whole of stream in chunks. The output may grow one byte past maxSize, which is how a
// stream of exactly maxSize bytes is told from a longer one.
std::optional<QByteArray> inflateWith(const QByteArray& stream, qsizetype maxSize, int windowBits) {
    z_stream z{};
    if (inflateInit2(&z, windowBits) != Z_OK)
        return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
    z.avail_in = static_cast<uInt>(stream.size());
    QByteArray out;
    int status = Z_OK;
    while (status == Z_OK) {
        const qsizetype room = std::min(kChunk, maxSize + 1 - out.size());
        if (room <= 0)
            break;
        const qsizetype used = out.size();
        out.resize(used + room);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        z.avail_out = static_cast<uInt>(room);
        status = inflate(&z, Z_NO_FLUSH);
        out.resize(used + room - z.avail_out);
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END || out.size() > maxSize)
        return std::nullopt;
    return out;
}

} // namespace

QByteArray Zlib::compress(const QByteArray& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    ::compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
               static_cast<uLong>(bytes.size()));
    out.resize(static_cast<qsizetype>(size));
    return out;
}

std::optional<QByteArray> Zlib::uncompress(const QByteArray& stream, qsizetype maxSize) {
    return inflateWith(stream, maxSize, kZlibWindow);
}

std::optional<QByteArray> Zlib::inflateRaw(const QByteArray& stream, qsizetype maxSize) {
    return inflateWith(stream, maxSize, kRawWindow);
}

// The same sums as zlib's, three times as fast with carry-less multiplication: a whole canvas is
// summed at every snapshot's save and load.
quint32 Zlib::crc32(const char* data, qsizetype size, quint32 before) {
    return quint32(libdeflate_crc32(before, data, std::size_t(size)));
}

quint32 Zlib::crc32Combine(quint32 first, quint32 second, qsizetype secondSize) {
    return quint32(::crc32_combine(first, second, z_off_t(secondSize)));
}

} // namespace rt
