// JPEG, GIF and PNG bytes through the codec and the asynchronous picture decoder.
#include "FuzzSupport.h"

#include "runtime/codecs/ImageCodec.h"
#include "runtime/codecs/PictureDecoder.h"
#include "runtime/codecs/PictureEvent.h"
#include "runtime/events/DataEvent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    // A copy: the decoder keeps its bytes until a later turn.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    rt::ImageCodec::decode(bytes);
    rt::PictureDecoder decoder;
    bool answered = false;
    auto complete = decoder.listen(rt::Event::COMPLETE, [&](rt::Event&) { answered = true; });
    auto failed = decoder.listen(rt::Event::IO_ERROR, [&](rt::Event&) { answered = true; });
    decoder.decode(bytes);
    fuzz::settle([&] { return answered; });
    return 0;
}
