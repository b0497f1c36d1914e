/*
 * Puts the picture codec behind events. Each request moves its bytes into a callback posted for a
 * later turn; the callback decodes them and dispatches one event, either the raster or an error
 * text. Both kinds of request go through the same pending answer, so a new one of either kind
 * takes the place of one still waiting.
 */
#include "runtime/codecs/PictureDecoder.h"

#include "runtime/codecs/ImageCodec.h"
#include "runtime/codecs/PictureEvent.h"
#include "runtime/events/DataEvent.h"

namespace rt {

void PictureDecoder::decode(QByteArray bytes) {
    answer_.post([this, bytes = std::move(bytes)] { answer(bytes); });
}

void PictureDecoder::decodeWithin(QByteArray bytes, QSize bound) {
    answer_.post([this, bytes = std::move(bytes), bound] { answerWithin(bytes, bound); });
}

void PictureDecoder::answerWithin(const QByteArray& bytes, QSize bound) {
    const auto decoded = ImageCodec::decodeWithin(bytes, bound);
    if (const auto* reason = std::get_if<QString>(&decoded)) {
        dispatchEvent(DataEvent(Event::IO_ERROR, *reason));
        return;
    }
    dispatchEvent(PictureEvent(Event::COMPLETE, Raster::fromImage(std::get<QImage>(decoded))));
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
