// A painting document as another device, a damaged disk or a crafted file may bring it. The input is
// read as it is and once more with its checksum made right, so that the reader's checks after the
// checksum are reached too. Whatever is read holds only what a run writes, and reads back the same
// once written again.
#include "FuzzSupport.h"

#include "app/export/PaintingDocument.h"
#include "runtime/codecs/Zlib.h"

#include <QtEndian>

using velmora::export_::PaintingDocument;
using velmora::history::ImpactJournal;

namespace {

void check(const QByteArray& bytes) {
    const PaintingDocument::Read read = PaintingDocument::decode(bytes);
    if (!read.document)
        return;
    const PaintingDocument& document = *read.document;
    for (const ImpactJournal::Filing& filing : document.strokes.filings)
        if (!ImpactJournal::toolOf(filing) || !ImpactJournal::decode(ImpactJournal::encode(filing)))
            __builtin_trap();
    if (document.pictureBytes.size() > document.pictures.size())
        __builtin_trap();
    const PaintingDocument::Read again = PaintingDocument::decode(document.encode());
    if (!again.document || again.document->strokes.filings.size() != document.strokes.filings.size() ||
        again.document->pictures != document.pictures || again.document->pictureBytes != document.pictureBytes)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    check(bytes);
    if (bytes.size() < 16)
        return 0;
    QByteArray summed(bytes.constData(), bytes.size());
    qToBigEndian(rt::Zlib::crc32(summed.constData(), summed.size() - 4), summed.data() + summed.size() - 4);
    check(summed);
    return 0;
}
