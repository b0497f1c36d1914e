/*
 * Turns pictures into JPEG or PNG bytes and picture files back into images. PNG goes through Qt's
 * image writer, while JPEG goes straight to TurboJPEG, which lets the chroma stay at full
 * resolution. Both decoding methods take the format from the reader rather than from a file name,
 * and the bounded one judges header and stream before it asks for pixels. Failures come back as an
 * empty optional or, from the bounded one, as a text with the reason.
 */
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

// The reader reports an empty format for bytes it does not recognise, so those fail here as well.
bool isAccepted(const QByteArray& format) {
    static const std::array<QByteArray, 3> accepted{"jpeg", "gif", "png"};
    return std::find(accepted.begin(), accepted.end(), format) != accepted.end();
}

// Whether the stream reaches its end marker: JPEG's end of image, PNG's closing chunk.
bool isComplete(const QByteArray& bytes, const QByteArray& format) {
    // The marker must lie behind the two bytes that open a JPEG, and lastIndexOf gives -1 when it
    // is missing. Bytes after the marker are tolerated.
    if (format == "jpeg")
        return bytes.lastIndexOf(QByteArray("\xFF\xD9", 2)) > 1;
    // The first eight bytes of a PNG are its signature, so a chunk name can only come later.
    if (format == "png")
        return bytes.lastIndexOf("IEND") > 8;
    return true;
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
    // The deleter destroys the encoder on every return below.
    const std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
    if (!encoder)
        return std::nullopt;
    // Given a null buffer, TurboJPEG allocates one itself and reports its length in size.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // An RGB32 pixel is one 0xffRRGGBB word.
    const int pixelFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
    // Full-resolution chroma: halved chroma bleeds a saturated stroke into white by a third of the range.
    const int failed =
        tjCompress2(encoder.get(), opaque.constBits(), opaque.width(), int(opaque.bytesPerLine()),
                    opaque.height(), pixelFormat, &jpeg, &size, TJSAMP_444, std::clamp(quality, 0, 100), 0);
    // Ownership is taken before the result is checked, so a buffer left by a failed call is freed
    // too; it has to go back through tjFree.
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

std::variant<QImage, QString> ImageCodec::decodeWithin(const QByteArray& bytes, QSize bound) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (!isAccepted(format))
        return QStringLiteral("not a JPEG, GIF or PNG picture");
    const QSize declared = reader.size();
    if (!declared.isValid())
        return QStringLiteral("the picture's header cannot be read");
    // Both sides may pass and the area still fail: 16384 x 2048 is exactly kMaxPixels and is
    // accepted, 16384 x 2049 is refused.
    if (declared.width() > kMaxSide || declared.height() > kMaxSide ||
        qint64(declared.width()) * declared.height() > kMaxPixels)
        return QStringLiteral("the picture declares %1 x %2 pixels, more than can be opened")
            .arg(declared.width())
            .arg(declared.height());
    if (!isComplete(bytes, format))
        return QStringLiteral("the picture file is cut short");
    // A 4000 x 3000 picture in a 1000 x 1000 bound is read at 1000 x 750. A 5000 x 2 one in 100 x
    // 100 would get height 0, which expandedTo raises to 1.
    if (!bound.isEmpty() && (declared.width() > bound.width() || declared.height() > bound.height()))
        reader.setScaledSize(declared.scaled(bound, Qt::KeepAspectRatio).expandedTo({1, 1}));
    QImage picture = reader.read();
    if (picture.isNull())
        return QStringLiteral("the picture cannot be read");
    return picture;
}

} // namespace rt
