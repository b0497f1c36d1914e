#include "runtime/PictureDecoder.h"

#include "runtime/DataEvent.h"
#include "runtime/ImageCodec.h"
#include "runtime/PictureEvent.h"

namespace rt {

void PictureDecoder::decode(QByteArray bytes) {
    answer_.post([this, bytes = std::move(bytes)] { answer(bytes); });
}

void PictureDecoder::answer(const QByteArray& bytes) {
    const auto picture = ImageCodec::decode(bytes);
    if (!picture) {
        dispatchEvent(
            DataEvent(Event::IO_ERROR, QStringLiteral("the bytes are no JPEG, GIF or PNG picture")));
        return;
    }
    const bool transparent = picture->hasAlphaChannel();
    auto raster = std::make_shared<Raster>(picture->width(), picture->height(), transparent);
    raster->image() =
        picture->convertToFormat(transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    raster->changed();
    dispatchEvent(PictureEvent(Event::COMPLETE, std::move(raster)));
}

} // namespace rt
