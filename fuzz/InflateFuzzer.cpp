// The zlib and raw DEFLATE wrappers with a bound on what they may produce.
#include "FuzzSupport.h"

#include "runtime/codecs/Zlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    constexpr qsizetype kBound = qsizetype(1) << 20;
    if (const auto out = rt::Zlib::uncompress(bytes, kBound); out && out->size() > kBound)
        __builtin_trap();
    if (const auto out = rt::Zlib::inflateRaw(bytes, kBound); out && out->size() > kBound)
        __builtin_trap();
    return 0;
}
