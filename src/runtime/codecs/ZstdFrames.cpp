/*
 * Lists the frames in a byte string, then decompresses them into one caller buffer and sums the
 * content. The constructor sets size_ only when every frame was accepted, and both reads refuse
 * without it. An optional readHead takes the start from the first frame's reader; readRest
 * continues that reader, gives the other frames readers of their own, and joins the sums.
 */
#include "runtime/codecs/ZstdFrames.h"

#include "runtime/codecs/Zlib.h"
#include "runtime/codecs/Zstd.h"
#include "runtime/codecs/ZstdFrameReader.h"
#include "runtime/render/ParallelBands.h"

#include <algorithm>
#include <zstd.h>

namespace rt {

ZstdFrames::ZstdFrames(const QByteArray& bytes, qsizetype maxSize) {
    if (!list(bytes, maxSize))
        return;
    first_ = std::make_unique<ZstdFrameReader>(frames_.front().bytes);
    if (first_->contentSize())
        size_ = frames_.back().offset + frames_.back().size;
}

ZstdFrames::~ZstdFrames() = default;

// The frames are views into bytes, not copies.
bool ZstdFrames::list(const QByteArray& bytes, qsizetype maxSize) {
    qsizetype at = 0, content = 0;
    while (at < bytes.size()) {
        const char* frame = bytes.constData() + at;
        const auto left = std::size_t(bytes.size() - at);
        const std::size_t length = ZSTD_findFrameCompressedSize(frame, left);
        const unsigned long long size = ZSTD_getFrameContentSize(frame, left);
        // Comparing with the room left avoids overflow in a sum of stated sizes: with maxSize 100
        // and 60 already listed, the next frame may state at most 40.
        if (ZSTD_isError(length) || size == ZSTD_CONTENTSIZE_UNKNOWN || size == ZSTD_CONTENTSIZE_ERROR ||
            size > static_cast<unsigned long long>(maxSize - content))
            return false;
        Frame view{QByteArray::fromRawData(frame, qsizetype(length)), content, qsizetype(size)};
        if (!Zstd::isFrame(view.bytes))
            return false;
        frames_.push_back(std::move(view));
        at += qsizetype(length);
        content += qsizetype(size);
    }
    return !frames_.empty();
}

bool ZstdFrames::readHead(char* out, qsizetype size) {
    if (!size_ || headSize_ > 0 || size > frames_.front().size || !first_->read(out, size))
        return false;
    headSize_ = size;
    headSum_ = Zlib::crc32(out, size);
    return true;
}

std::optional<quint32> ZstdFrames::readRest(char* out, const Fresh& fresh) {
    if (!size_)
        return std::nullopt;
    // Each frame writes only its own slot, so the bands need no lock.
    std::vector<std::optional<quint32>> sums(frames_.size());
    ParallelBands::run(int(frames_.size()), 1, [&](int first, int end) {
        for (int index = first; index < end; ++index)
            sums[std::size_t(index)] = readFrame(std::size_t(index), out, fresh);
    });
    if (std::any_of(sums.begin(), sums.end(), [](const auto& sum) { return !sum; }))
        return std::nullopt;
    // A CRC-32 depends on order, so the sums are joined in frame order, whichever band finished
    // first.
    quint32 sum = *sums.front();
    for (std::size_t index = 1; index < frames_.size(); ++index)
        sum = Zlib::crc32Combine(sum, *sums[index], frames_[index].size);
    return sum;
}

// The sum of the frame's whole content, the head included for the first.
std::optional<quint32> ZstdFrames::readFrame(std::size_t index, char* out, const Fresh& fresh) {
    const Frame& frame = frames_[index];
    const qsizetype skipped = index == 0 ? headSize_ : 0;
    // Offsets count from the start of the content, but out begins after the head. With a head of
    // 10 and a first frame of 100, the first piece puts 90 bytes at out and the second frame
    // starts at out + 90.
    char* to = out + frame.offset + skipped - headSize_;
    const qsizetype size = frame.size - skipped;
    std::optional<ZstdFrameReader> own;
    ZstdFrameReader* reader = first_.get();
    if (index > 0)
        reader = &own.emplace(frame.bytes);
    if (!reader->read(to, size))
        return std::nullopt;
    // Summed before fresh runs, since fresh may change the piece in place.
    const quint32 sum = Zlib::crc32(to, size, index == 0 ? headSum_ : 0);
    if (fresh && !fresh(to, size))
        return std::nullopt;
    return sum;
}

} // namespace rt
