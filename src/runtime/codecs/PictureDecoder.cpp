#include "runtime/codecs/PictureDecoder.h"

#include "runtime/codecs/ImageCodec.h"
#include "runtime/codecs/PictureEvent.h"
#include "runtime/events/DataEvent.h"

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
    dispatchEvent(PictureEvent(Event::COMPLETE, Raster::fromImage(*picture)));
}

} // namespace rt
