#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>
#include <variant>

namespace rt {

// Picture files in memory: baseline JPEG and PNG out, JPEG, GIF and PNG in.
class ImageCodec {
public:
    // Baseline JPEG with full-resolution chroma (4:4:4) at quality 0 (smallest) to 100 (best); quality outside is clamped. Alpha is
    // dropped, each pixel keeping its colour not multiplied by alpha (a fully transparent pixel of a
    // premultiplied picture has none left and turns black). None when the picture is empty or
    // cannot be encoded.
    static std::optional<QByteArray> encodeJpeg(const QImage& picture, int quality);
    // Lossless PNG keeping alpha; none when the picture is empty or cannot be encoded.
    static std::optional<QByteArray> encodePng(const QImage& picture);
    // The first picture of JPEG, GIF or PNG bytes; none for any other bytes, damaged or empty ones.
    static std::optional<QImage> decode(const QByteArray& bytes);
    // Pictures from outside (a chosen file): the first picture, scaled down as it is decoded to fit
    // within bound with its proportions when it is larger (an empty bound scales nothing), or the
    // reason it was refused: no such picture, an unreadable header, a declared size beyond kMaxSide or kMaxPixels (refused
    // before anything is allocated), or a JPEG or PNG stream cut short.
    static std::variant<QImage, QString> decodeWithin(const QByteArray& bytes, QSize bound);

    static constexpr int kMaxSide = 16384;
    static constexpr qint64 kMaxPixels = 32LL * 1024 * 1024;
};

} // namespace rt
