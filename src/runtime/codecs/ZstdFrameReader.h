#pragma once

#include <QByteArray>
#include <optional>

struct ZSTD_DCtx_s;

namespace rt {

// Reads the content of one zstd frame piece by piece into memory the caller gives, so that a large
// content can land where it is used without a buffer of its own.
class ZstdFrameReader {
public:
    // Reads frame, which stays alive and unchanged meanwhile.
    explicit ZstdFrameReader(const QByteArray& frame);
    ~ZstdFrameReader();
    ZstdFrameReader(const ZstdFrameReader&) = delete;
    ZstdFrameReader& operator=(const ZstdFrameReader&) = delete;

    // The content size the frame states; none unless the bytes are exactly one frame that states it.
    std::optional<qsizetype> contentSize() const { return size_; }
    // Fills size bytes at out with the content that follows what was read; false when the frame is
    // damaged, ends first or has no stated size.
    bool read(char* out, qsizetype size);

private:
    const QByteArray& frame_;
    std::optional<qsizetype> size_;
    ZSTD_DCtx_s* context_ = nullptr;
    std::size_t consumed_ = 0;
};

} // namespace rt
