#include "runtime/codecs/ImageCodec.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <array>
#include <memory>
#include <turbojpeg.h>

namespace rt {

namespace {

std::optional<QByteArray> encode(const QImage& picture, const char* format, int quality) {
    if (picture.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(picture))
        return std::nullopt;
    return bytes;
}

bool isAccepted(const QByteArray& format) {
    static const std::array<QByteArray, 3> accepted{"jpeg", "gif", "png"};
    return std::find(accepted.begin(), accepted.end(), format) != accepted.end();
}

} // namespace

std::optional<QByteArray> ImageCodec::encodeJpeg(const QImage& picture, int quality) {
    if (picture.isNull())
        return std::nullopt;
    // JPEG has no alpha: keep each pixel's own colour (not multiplied by alpha) and drop the alpha.
    const QImage opaque =
        picture.format() == QImage::Format_RGB32
            ? picture
            : picture.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_RGB32);
    const std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
    if (!encoder)
        return std::nullopt;
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // An RGB32 pixel is one 0xffRRGGBB word.
    const int pixelFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
    // Full-resolution chroma: halved chroma bleeds a saturated stroke into white by a third of the range.
    const int failed =
        tjCompress2(encoder.get(), opaque.constBits(), opaque.width(), int(opaque.bytesPerLine()),
                    opaque.height(), pixelFormat, &jpeg, &size, TJSAMP_444, std::clamp(quality, 0, 100), 0);
    const std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(jpeg, tjFree);
    if (failed != 0)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(jpeg), qsizetype(size));
}

std::optional<QByteArray> ImageCodec::encodePng(const QImage& picture) {
    return encode(picture, "png", -1);
}

std::optional<QImage> ImageCodec::decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!isAccepted(reader.format()))
        return std::nullopt;
    QImage picture = reader.read();
    if (picture.isNull())
        return std::nullopt;
    return picture;
}

} // namespace rt
