// Picture files as the image tool's file source reads them: the bounded decoding that refuses huge
// declared sizes and cut streams, and scales down within the document as it decodes.
#include "FuzzSupport.h"

#include "runtime/codecs/ImageCodec.h"
#include "runtime/codecs/PictureDecoder.h"
#include "runtime/events/DataEvent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // A phone document's size, and one pixel, the smallest bound.
    for (const QSize bound : {QSize(480, 706), QSize(1, 1)})
        rt::ImageCodec::decodeWithin(bytes, bound);
    rt::PictureDecoder decoder;
    bool answered = false;
    auto complete = decoder.listen(rt::Event::COMPLETE, [&](rt::Event&) { answered = true; });
    auto failed = decoder.listen(rt::Event::IO_ERROR, [&](rt::Event&) { answered = true; });
    decoder.decodeWithin(bytes, QSize(480, 706));
    fuzz::settle([&] { return answered; });
    return 0;
}
