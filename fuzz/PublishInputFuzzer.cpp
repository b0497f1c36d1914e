// What the publishing service reads from outside before storage sees it: an upload's bytes through
// the JPEG structure check, and the same bytes as text through the picture id and gallery address
// checks of the shortener.
#include "FuzzSupport.h"

#include "publish/GalleryAddress.h"
#include "publish/JpegBytes.h"
#include "publish/PictureId.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    publish::JpegBytes::isJpeg(bytes);
    const QString text = QString::fromUtf8(bytes);
    publish::PictureId::isValid(text);
    publish::GalleryAddress::pictureOf(text, "127.0.0.1:8080");
    return 0;
}
