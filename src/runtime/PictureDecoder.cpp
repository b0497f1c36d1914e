/*
 * Decodes picture bytes on a later turn and reports the outcome as an event, either the finished
 * raster or an error, so listeners can still be added right after calling decode.
 */
#include "runtime/PictureDecoder.h"

#include "runtime/DataEvent.h"
#include "runtime/ImageCodec.h"
#include "runtime/PictureEvent.h"

namespace rt {

void PictureDecoder::decode(QByteArray bytes) {
    // The closure owns the bytes, so the caller's array may change or go away meanwhile.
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
