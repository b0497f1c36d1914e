// Texture files as brush tips (zlib), as raw DEFLATE and as snapshots (uncompressed).
#include "FuzzSupport.h"

#include "app/utils/TextureUtils.h"
#include "runtime/services/Files.h"

using velmora::utils::TextureUtils;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    TextureUtils::decode(bytes, true);
    TextureUtils::decode(bytes, false);
    if (!rt::Files::writeScratch(fuzz::applicationPath("tip.png"), bytes))
        return 0;
    for (const QString& decoding : {TextureUtils::UNCOMPRESS, TextureUtils::INFLATE, QString()})
        TextureUtils::getTexture("tip.png", {}, true, decoding);
    return 0;
}
