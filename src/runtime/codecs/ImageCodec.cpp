#include "runtime/codecs/ImageCodec.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <array>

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
    // JPEG has no alpha: keep each pixel's own colour (not multiplied by alpha) and drop the alpha.
    const QImage opaque =
        picture.isNull()
            ? picture
            : picture.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_RGB32);
    return encode(opaque, "jpeg", std::clamp(quality, 0, 100));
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
