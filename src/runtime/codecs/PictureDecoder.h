#pragma once

#include "runtime/events/EventDispatcher.h"
#include "runtime/time/NextTurn.h"

#include <QByteArray>
#include <QSize>

namespace rt {

// Decodes JPEG, GIF or PNG bytes into a raster and answers on a later turn: PictureEvent "complete"
// with the raster (with alpha when the picture has it), or DataEvent "ioError" for bytes that are no
// such picture.
class PictureDecoder : public EventDispatcher {
public:
    // Starts decoding bytes, dropping any decoding still waiting.
    void decode(QByteArray bytes);
    // Starts decoding bytes from outside, scaled down to fit within bound as they are decoded;
    // a refusal (ImageCodec::decodeWithin) answers "ioError" with its reason.
    void decodeWithin(QByteArray bytes, QSize bound);
    // Drops a decoding still waiting: nothing more is raised for it.
    void close() { answer_.cancel(); }

private:
    void answer(const QByteArray& bytes);
    void answerWithin(const QByteArray& bytes, QSize bound);

    NextTurn answer_;
};

} // namespace rt
