#pragma once

#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace rt {

class ZstdFrameReader;

// The content of zstd frames that follow one another, as a large picture written in bands holds
// them, read into memory the caller gives: first the start piece by piece (a header that tells how
// large the rest is), then the rest, whose frames are decompressed at once on the global thread pool
// and summed with CRC-32 each while its bytes are fresh in the cache.
class ZstdFrames {
public:
    // Reads bytes, which stay alive and unchanged meanwhile.
    ZstdFrames(const QByteArray& bytes, qsizetype maxSize);
    ~ZstdFrames();
    ZstdFrames(const ZstdFrames&) = delete;
    ZstdFrames& operator=(const ZstdFrames&) = delete;

    // The frames' contents together; none unless bytes are one or more whole frames one after
    // another, each stating its content size, together no more than maxSize.
    std::optional<qsizetype> contentSize() const { return size_; }
    // Fills size bytes at out with the start of the content, which the first frame must hold; false
    // when it does not or is damaged. At most once, before readRest.
    bool readHead(char* out, qsizetype size);
    // Takes a frame's piece of the content where it was read, on the thread that read it, once it is
    // summed; false rejects the whole.
    using Fresh = std::function<bool(char* piece, qsizetype size)>;
    // Fills out with the content after the head read, if any, handing each frame's piece to fresh,
    // and gives the CRC-32 of the whole content; none when a frame is damaged or ends early or fresh
    // rejects a piece. Once.
    std::optional<quint32> readRest(char* out, const Fresh& fresh = {});

private:
    struct Frame {
        QByteArray bytes;
        qsizetype offset = 0;
        qsizetype size = 0;
    };
    bool list(const QByteArray& bytes, qsizetype maxSize);
    std::optional<quint32> readFrame(std::size_t index, char* out, const Fresh& fresh);

    std::vector<Frame> frames_;
    std::optional<qsizetype> size_;
    std::unique_ptr<ZstdFrameReader> first_;
    qsizetype headSize_ = 0;
    quint32 headSum_ = 0;
};

} // namespace rt
