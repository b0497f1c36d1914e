#pragma once

#include "app/export/VideoRequest.h"

#include <QImage>
#include <QString>
#include <memory>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace velmora::export_ {

// H.264 in MP4 through FFmpeg's libraries: yuv420p frames at 30 per second, the index at the front
// (fast start) so that phones and browsers play it while it loads. Every frame is a picture placed on
// the paper colour, scaled with a Lanczos filter where its size differs. Not shared between
// threads: the thread that opens an encoder is the one that feeds and closes it.
//
// 1. open() creates the file and writes its header;
// 2. add() once per frame, in order;
// 3. finish() drains the codec and writes the index; a file not finished is incomplete, and the
//    encoder's owner deletes it.
class VideoEncoder {
public:
    // Frames of placement's size, paper (0xRRGGBB) around the picture.
    VideoEncoder(VideoRequest::Placement placement, unsigned paper);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Creates path (replacing what is there) and writes the header. False on any failure.
    bool open(const QString& path);
    // Encodes picture (RGB32 or ARGB32) as the next frame. False on any failure.
    bool add(const QImage& picture);
    // Writes the frames still held and the index, and closes the file. False on any failure.
    bool finish();

private:
    bool openCodec();
    bool send(const AVFrame* frame);
    void paintPaper();
    void close();

    VideoRequest::Placement placement_;
    unsigned paper_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    long long next_ = 0;
};

} // namespace velmora::export_
