/*
 * Streams one zstd frame's content into caller memory over several calls. The constructor admits
 * only bytes that are exactly one frame of stated size, and read refuses everything else. Between
 * calls the decompression context and consumed_ hold the place, so pieces come out in content
 * order.
 */
#include "runtime/codecs/ZstdFrameReader.h"

#include "runtime/codecs/Zstd.h"

#include <limits>
#include <zstd.h>

namespace rt {

ZstdFrameReader::ZstdFrameReader(const QByteArray& frame) : frame_(frame) {
    if (!Zstd::isFrame(frame))
        return;
    const auto* data = frame.constData();
    const auto bytes = std::size_t(frame.size());
    const unsigned long long content = ZSTD_getFrameContentSize(data, bytes);
    if (content == ZSTD_CONTENTSIZE_UNKNOWN || content == ZSTD_CONTENTSIZE_ERROR ||
        content > static_cast<unsigned long long>(std::numeric_limits<qsizetype>::max()) ||
        ZSTD_findFrameCompressedSize(data, bytes) != bytes)
        return;
    context_ = ZSTD_createDCtx();
    // Set only once the context exists, so read can take a present size_ as proof of both.
    if (context_)
        size_ = qsizetype(content);
}

ZstdFrameReader::~ZstdFrameReader() {
    ZSTD_freeDCtx(context_);
}

bool ZstdFrameReader::read(char* out, qsizetype size) {
    if (!size_)
        return false;
    // Input resumes at consumed_, while the output position starts at 0 for each piece.
    ZSTD_inBuffer in{frame_.constData(), std::size_t(frame_.size()), consumed_};
    ZSTD_outBuffer to{out, std::size_t(size), 0};
    while (to.pos < to.size) {
        const std::size_t before = to.pos;
        const std::size_t status = ZSTD_decompressStream(context_, &to, &in);
        // Stuck: the frame ended, or its bytes ran out with nothing more to give.
        if (ZSTD_isError(status) || (to.pos == before && (status == 0 || in.pos == in.size)))
            break;
    }
    consumed_ = in.pos;
    return to.pos == to.size;
}

} // namespace rt
