/*
 * Encodes a raster as JPEG bytes at one fixed quality; a composed picture is first rendered to a
 * raster of its own and then takes the same path.
 */
#include "app/export/JpegEncoder.h"

#include "app/export/ComposedPicture.h"
#include "runtime/codecs/ImageCodec.h"
#include "runtime/render/Raster.h"

namespace velmora::export_ {

std::optional<QByteArray> JpegEncoder::encode(const rt::Raster& raster) const {
    return rt::ImageCodec::encodeJpeg(raster.image(), quality_);
}

std::optional<QByteArray> JpegEncoder::encode(const ComposedPicture& picture, bool withFrame) const {
    std::shared_ptr<rt::Raster> raster = picture.render(withFrame);
    if (!raster)
        return std::nullopt;
    std::optional<QByteArray> bytes = encode(*raster);
    // Reached when the encoding failed too, as bytes is not tested before it.
    raster->dispose();
    return bytes;
}

} // namespace velmora::export_
