// A journal file as a kill or a damaged disk may leave it: the entries of its valid prefix, each
// decoded as a value.
#include "FuzzSupport.h"

#include "runtime/codecs/ValueCodec.h"
#include "runtime/services/JournalFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rt::JournalFile::Contents contents = rt::JournalFile::parse(fuzz::bytesOf(data, size));
    if (contents.validBytes > qsizetype(size))
        __builtin_trap();
    for (const QByteArray& entry : contents.entries)
        rt::ValueCodec::decode(entry);
    return 0;
}
