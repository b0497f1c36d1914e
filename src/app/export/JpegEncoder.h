#pragma once

#include <QByteArray>
#include <optional>

namespace rt {
class Raster;
}

namespace velmora::export_ {

class ComposedPicture;

// Baseline JPEG at one quality, 0 to 100.
class JpegEncoder {
public:
    explicit JpegEncoder(int quality) : quality_(quality) {}

    // The raster's bytes; none on failure.
    std::optional<QByteArray> encode(const rt::Raster& raster) const;
    // The picture rendered at scale 1 and encoded; its raster is released as soon as it is encoded.
    // None on any failure.
    std::optional<QByteArray> encode(const ComposedPicture& picture, bool withFrame = false) const;

private:
    int quality_;
};

} // namespace velmora::export_
