// A journal file as a kill or a damaged disk may leave it: its entries, the whole ones after damage
// too, each decoded as a filing or a move. Whatever is decoded holds only what a run writes.
#include "FuzzSupport.h"

#include "app/history/ImpactJournal.h"
#include "runtime/services/JournalFile.h"

#include <cmath>

using velmora::history::ImpactJournal;

namespace {

bool isTime(double time) {
    return time >= 0 && time <= ImpactJournal::kMaxTime;
}

bool holdsOnlyWhatARunWrites(const ImpactJournal::Filing& filing) {
    if (!isTime(filing.position) || filing.points.empty())
        return false;
    if (filing.snapshot && (filing.snapshot->id.size() != 5 || filing.snapshot->id.contains(QLatin1Char('/')) ||
                            filing.snapshot->id.contains(QLatin1Char('.')) || !isTime(filing.snapshot->time)))
        return false;
    for (const rt::Record& point : filing.points)
        if (!isTime(point.get(QStringLiteral("t")).toNumber()))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rt::JournalFile::Contents contents = rt::JournalFile::parse(fuzz::bytesOf(data, size));
    if (contents.validBytes > qsizetype(size))
        __builtin_trap();
    const ImpactJournal::Kept kept = ImpactJournal::keptOf(contents);
    // What is kept is written again at the next start, and must read back.
    for (const ImpactJournal::Filing& filing : kept.filings)
        if (!holdsOnlyWhatARunWrites(filing) || !ImpactJournal::decode(ImpactJournal::encode(filing)))
            __builtin_trap();
    if (kept.position && (!isTime(*kept.position) || !ImpactJournal::decodeMove(ImpactJournal::encodeMove(*kept.position))))
        __builtin_trap();
    return 0;
}
