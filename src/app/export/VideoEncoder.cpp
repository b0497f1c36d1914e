/*
 * Scales pictures into YUV frames, compresses them as H.264 and writes the packets to an MP4 file.
 * open() sets up the container, the codec, the header and one frame that is used again and again;
 * add() paints the paper, scales the picture into that frame and hands it to send(), which moves
 * finished packets to the file. A failure may leave the members partly set up, and close() copes
 * with that, whether it is called by finish() or by the destructor.
 */
#include "app/export/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace velmora::export_ {

namespace {

// Near-transparent quality: the last frame stays within the codec's error of the painting.
constexpr const char* kQuality = "16";
constexpr const char* kPreset = "veryfast";
// At 30 frames a second this is 60 frames, or two seconds, which bounds how far a player must
// decode after a seek.
constexpr int kKeyFrameInterval = 2 * VideoRequest::kFramesPerSecond;

struct Yuv {
    std::uint8_t y, u, v;
};

// BT.601 in the video range, the matrix and range the stream declares and the scaler uses.
Yuv yuvOf(unsigned rgb) {
    const double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
    // White gives 16 + 219 = 235 for y and 128 for both u and v; black gives 16, 128 and 128.
    const auto byte = [](double value) { return std::uint8_t(std::lround(std::clamp(value, 0.0, 255.0))); };
    return {byte(16 + 65.481 * r + 128.553 * g + 24.966 * b), byte(128 - 37.797 * r - 74.203 * g + 112.0 * b),
            byte(128 + 112.0 * r - 93.786 * g - 18.214 * b)};
}

} // namespace

VideoEncoder::VideoEncoder(VideoRequest::Placement placement, unsigned paper)
    : placement_(placement), paper_(paper) {}

VideoEncoder::~VideoEncoder() {
    close();
}

bool VideoEncoder::open(const QString& path) {
    // The codec's statistics are no news to a user; its errors reach the log.
    av_log_set_level(AV_LOG_ERROR);
    const QByteArray file = QFile::encodeName(path);
    // The container comes first, because openCodec() reads its format's flags.
    if (avformat_alloc_output_context2(&format_, nullptr, "mp4", file.constData()) < 0 || !openCodec())
        return false;
    stream_ = avformat_new_stream(format_, nullptr);
    if (!stream_ || avcodec_parameters_from_context(stream_->codecpar, codec_) < 0)
        return false;
    // Only a proposal: writing the header may change the stream's time base, which is why send()
    // converts the times of its packets.
    stream_->time_base = codec_->time_base;
    stream_->avg_frame_rate = codec_->framerate;
    if (avio_open(&format_->pb, file.constData(), AVIO_FLAG_WRITE) < 0)
        return false;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "+faststart", 0);
    const bool written = avformat_write_header(format_, &options) >= 0;
    av_dict_free(&options);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!written || !frame_ || !packet_)
        return false;
    // The buffer's size follows from these three fields, so they must be set before it is
    // requested.
    frame_->format = AV_PIX_FMT_YUV420P;
    frame_->width = placement_.frameWidth;
    frame_->height = placement_.frameHeight;
    return av_frame_get_buffer(frame_, 0) >= 0;
}

bool VideoEncoder::openCodec() {
    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    if (!h264)
        h264 = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!h264 || !(codec_ = avcodec_alloc_context3(h264)))
        return false;
    codec_->width = placement_.frameWidth;
    codec_->height = placement_.frameHeight;
    codec_->time_base = {1, VideoRequest::kFramesPerSecond};
    codec_->framerate = {VideoRequest::kFramesPerSecond, 1};
    codec_->pix_fmt = AV_PIX_FMT_YUV420P;
    codec_->gop_size = kKeyFrameInterval;
    codec_->colorspace = AVCOL_SPC_SMPTE170M;
    codec_->color_primaries = AVCOL_PRI_SMPTE170M;
    codec_->color_trc = AVCOL_TRC_SMPTE170M;
    codec_->color_range = AVCOL_RANGE_MPEG;
    // Such a container keeps the codec's parameter sets in its own header. The flag must be set
    // before the codec is opened, so that open() finds them ready to copy to the stream.
    if (format_->oformat->flags & AVFMT_GLOBALHEADER)
        codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The results are not looked at, so an encoder that lacks these options still opens, with its
    // own defaults.
    av_opt_set(codec_->priv_data, "preset", kPreset, 0);
    av_opt_set(codec_->priv_data, "crf", kQuality, 0);
    return avcodec_open2(codec_, h264, nullptr) >= 0;
}

bool VideoEncoder::add(const QImage& picture) {
    const rt::Rect& place = placement_.picture;
    // The codec may still hold the buffer of an earlier frame; a new one is made in that case, so
    // that painting does not alter a picture waiting to be encoded.
    if (!frame_ || av_frame_make_writable(frame_) < 0)
        return false;
    // The context is kept while the sizes stay the same and replaced when they change, so pictures
    // may differ in size.
    scaler_ = sws_getCachedContext(scaler_, picture.width(), picture.height(), AV_PIX_FMT_BGRA, int(place.width),
                                   int(place.height), AV_PIX_FMT_YUV420P, SWS_LANCZOS | SWS_ACCURATE_RND, nullptr,
                                   nullptr, nullptr);
    if (!scaler_)
        return false;
    paintPaper();
    const int x = int(place.x), y = int(place.y);
    // The colour planes have one sample for two by two pixels, so their offsets are halved: a
    // picture at x 10, y 20 starts there at column 5 of row 10.
    std::uint8_t* planes[4] = {frame_->data[0] + y * frame_->linesize[0] + x,
                               frame_->data[1] + y / 2 * frame_->linesize[1] + x / 2,
                               frame_->data[2] + y / 2 * frame_->linesize[2] + x / 2, nullptr};
    const std::uint8_t* source[4] = {picture.constBits(), nullptr, nullptr, nullptr};
    const int sourceStride[4] = {int(picture.bytesPerLine()), 0, 0, 0};
    sws_scale(scaler_, source, sourceStride, 0, picture.height(), planes, frame_->linesize);
    // Counted in the codec's time base of 1/30 second: frame 45 is shown at 1.5 seconds.
    frame_->pts = next_++;
    return send(frame_);
}

// Only a letterboxed frame shows paper; a frame the picture fills is overwritten whole.
void VideoEncoder::paintPaper() {
    const rt::Rect& place = placement_.picture;
    if (int(place.width) == frame_->width && int(place.height) == frame_->height)
        return;
    const Yuv paper = yuvOf(paper_);
    for (int row = 0; row < frame_->height; ++row)
        std::memset(frame_->data[0] + row * frame_->linesize[0], paper.y, frame_->width);
    // Rounding up covers the last row and column of an odd size: 5 rows of pixels have 3 rows of
    // colour.
    for (int row = 0; row < (frame_->height + 1) / 2; ++row) {
        std::memset(frame_->data[1] + row * frame_->linesize[1], paper.u, (frame_->width + 1) / 2);
        std::memset(frame_->data[2] + row * frame_->linesize[2], paper.v, (frame_->width + 1) / 2);
    }
}

bool VideoEncoder::send(const AVFrame* frame) {
    if (avcodec_send_frame(codec_, frame) < 0)
        return false;
    for (;;) {
        const int received = avcodec_receive_packet(codec_, packet_);
        // The codec wants another frame or is drained; both end the call well. One frame may give
        // no packet or several, and taking out all that are ready leaves room for the next frame.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
            return false;
        av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        // The call takes over the packet's data and leaves packet_ blank, ready for the next
        // round.
        if (av_interleaved_write_frame(format_, packet_) < 0)
            return false;
    }
}

bool VideoEncoder::finish() {
    // A null frame tells the codec to give up the frames it holds, and their packets must be
    // written before the trailer.
    const bool done = frame_ && send(nullptr) && av_write_trailer(format_) >= 0;
    close();
    return done;
}

void VideoEncoder::close() {
    if (format_ && format_->pb)
        avio_closep(&format_->pb);
    // stream_ belongs to this context and is freed with it. This call and sws_freeContext() do not
    // clear the pointer they are given, so both are cleared by hand, which lets the destructor
    // call close() again after finish().
    avformat_free_context(format_);
    format_ = nullptr;
    avcodec_free_context(&codec_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    sws_freeContext(scaler_);
    scaler_ = nullptr;
}

} // namespace velmora::export_
