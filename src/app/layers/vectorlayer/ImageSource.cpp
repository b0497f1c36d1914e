/*
 * Encodes a source's finished raster and passes the bytes to the owner, whose setSource in turn
 * calls destroy on this same source.
 */
#include "app/layers/vectorlayer/ImageSource.h"

#include "app/layers/vectorlayer/ImageSprite.h"
#include "runtime/codecs/ImageCodec.h"
#include "runtime/render/Raster.h"

namespace velmora::layers::vectorlayer {

namespace {

constexpr int kJpegQuality = 90;

// Looks for alpha 0 alone, so a half-transparent pixel does not count. The conversion to ARGB32
// lets a scan line be read as QRgb values.
bool hasTransparentPixel(const QImage& picture) {
    if (!picture.hasAlphaChannel())
        return false;
    const QImage plain = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < plain.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
        for (int x = 0; x < plain.width(); ++x)
            if (qAlpha(row[x]) == 0)
                return true;
    }
    return false;
}

} // namespace

void ImageSource::destroy() {
    subscriptions_.clear();
    removeFromParent();
}

// The owner ends this source as it takes the picture; nothing here is touched after that.
void ImageSource::deliver(const rt::Raster& picture) {
    // The owner drops its pointer to this source during setSource; this reference keeps the object
    // alive until the call returns.
    const auto keep = sharedPtr();
    const QImage& image = picture.image();
    const auto bytes = hasTransparentPixel(image) ? rt::ImageCodec::encodePng(image)
                                                  : rt::ImageCodec::encodeJpeg(image, kJpegQuality);
    // When encoding fails the owner is not called, and the source stays in place.
    if (bytes)
        owner_.setSource(nullptr, *bytes);
}

} // namespace velmora::layers::vectorlayer
