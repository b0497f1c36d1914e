#include "runtime/codecs/Zstd.h"

#include "runtime/codecs/ZstdFrames.h"

#include <QtEndian>
#include <algorithm>
#include <zstd.h>

namespace rt {

namespace {

// Measured on whole canvases: level 1 reads a finely textured one back 7x slower for a fifth
// fewer bytes; flat ones shrink the same.
constexpr int kLevel = -1;

QByteArray compressFrame(const char* bytes, qsizetype size) {
    QByteArray out(qsizetype(ZSTD_compressBound(std::size_t(size))), Qt::Uninitialized);
    const std::size_t written =
        ZSTD_compress(out.data(), std::size_t(out.size()), bytes, std::size_t(size), kLevel);
    out.resize(ZSTD_isError(written) ? 0 : qsizetype(written));
    return out;
}

} // namespace

bool Zstd::isFrame(const QByteArray& bytes) {
    return bytes.size() >= 4 && qFromLittleEndian<quint32>(bytes.constData()) == ZSTD_MAGICNUMBER;
}

QByteArray Zstd::compress(const QByteArray& bytes) {
    return compressFrame(bytes.constData(), bytes.size());
}

// One band after another on the calling thread: compressed at once on the thread pool, they made the
// interface thread's own part of a save slower, though the write was done sooner.
QByteArray Zstd::compressFrames(const QByteArray& bytes, qsizetype frameBytes) {
    const qsizetype band = std::max<qsizetype>(frameBytes, 1);
    QByteArray out;
    out.reserve(qsizetype(ZSTD_compressBound(std::size_t(bytes.size()))));
    qsizetype at = 0;
    do {
        const QByteArray frame = compressFrame(bytes.constData() + at, std::min(band, bytes.size() - at));
        // A frame, even of nothing, has a header: an empty one failed.
        if (frame.isEmpty())
            return {};
        out += frame;
        at += band;
    } while (at < bytes.size());
    return out;
}

std::optional<QByteArray> Zstd::decompress(const QByteArray& bytes, qsizetype maxSize) {
    ZstdFrames frames(bytes, maxSize);
    const auto size = frames.contentSize();
    if (!size)
        return std::nullopt;
    QByteArray out(*size, Qt::Uninitialized);
    if (!frames.readRest(out.data()))
        return std::nullopt;
    return out;
}

} // namespace rt
