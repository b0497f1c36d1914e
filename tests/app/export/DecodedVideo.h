#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <QFile>
#include <QImage>
#include <QString>
#include <array>
#include <cmath>

namespace velmora::testing {

// A video file read back with the libraries that wrote it: its codec, pixel format, frame size,
// the number of frames decoded, the duration the container states, and the last frame as RGB32.
struct DecodedVideo {
    QString codec;
    QString pixelFormat;
    int width = 0;
    int height = 0;
    int frames = 0;
    double seconds = 0;
    // Whether the index (moov) comes before the frames (mdat): fast start.
    bool indexFirst = false;
    QImage last;

    explicit DecodedVideo(const QString& path) {
        const QByteArray file = QFile::encodeName(path);
        AVFormatContext* format = nullptr;
        if (avformat_open_input(&format, file.constData(), nullptr, nullptr) < 0)
            return;
        avformat_find_stream_info(format, nullptr);
        seconds = format->duration / double(AV_TIME_BASE);
        const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (index >= 0)
            decode(format, index);
        avformat_close_input(&format);
        indexFirst = moovBeforeMdat(path);
    }

private:
    void decode(AVFormatContext* format, int index) {
        const AVCodecParameters* parameters = format->streams[index]->codecpar;
        const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
        AVCodecContext* context = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(context, parameters);
        avcodec_open2(context, decoder, nullptr);
        codec = QString::fromLatin1(decoder->name);
        pixelFormat = QString::fromLatin1(av_get_pix_fmt_name(context->pix_fmt));
        width = context->width;
        height = context->height;
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == index)
                receive(context, packet, frame);
            av_packet_unref(packet);
        }
        receive(context, nullptr, frame);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&context);
    }

    void receive(AVCodecContext* context, const AVPacket* packet, AVFrame* frame) {
        avcodec_send_packet(context, packet);
        while (avcodec_receive_frame(context, frame) >= 0) {
            ++frames;
            last = rgbOf(frame);
        }
    }

    static QImage rgbOf(const AVFrame* frame) {
        QImage image(frame->width, frame->height, QImage::Format_RGB32);
        SwsContext* scaler = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                            frame->height, AV_PIX_FMT_BGRA, SWS_BICUBIC | SWS_ACCURATE_RND,
                                            nullptr, nullptr, nullptr);
        std::uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
        const int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        sws_freeContext(scaler);
        return image;
    }

    static bool moovBeforeMdat(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = file.readAll();
        const qsizetype moov = bytes.indexOf("moov"), mdat = bytes.indexOf("mdat");
        return moov >= 0 && mdat >= 0 && moov < mdat;
    }
};

// The peak signal-to-noise ratio of b against a, in dB, over the channels that channels gives of a
// pixel; both of one size.
template <class Channels>
double psnrOf(const QImage& a, const QImage& b, Channels channels) {
    double squares = 0;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const auto p = channels(a.pixel(x, y)), q = channels(b.pixel(x, y));
            for (std::size_t i = 0; i < p.size(); ++i, ++count)
                squares += (p[i] - q[i]) * (p[i] - q[i]);
        }
    const double mean = squares / count;
    return mean == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mean);
}

// Over red, green and blue.
inline double psnr(const QImage& a, const QImage& b) {
    return psnrOf(a, b, [](QRgb p) { return std::array<double, 3>{double(qRed(p)), double(qGreen(p)), double(qBlue(p))}; });
}

// Over the BT.601 luma, as video codecs are measured: the chroma that yuv420p keeps for each 2 x 2
// pixels is the format's, not the codec's, error.
inline double lumaPsnr(const QImage& a, const QImage& b) {
    return psnrOf(a, b, [](QRgb p) {
        return std::array<double, 1>{0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p)};
    });
}

} // namespace velmora::testing
