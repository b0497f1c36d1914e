/*
 * Gives savers their two answers: a refusal where no dialog exists, and the result of a write made
 * at once but reported on a later turn.
 */
#include "runtime/platform/FileSaver.h"

#include "runtime/platform/NotAvailable.h"
#include "runtime/services/Files.h"

namespace rt {

bool FileSaver::save(const QByteArray&, const QString&) {
    answerNotAvailable(answer_, *this);
    return false;
}

void FileSaver::writeAndAnswer(const QString& path, const QByteArray& bytes) {
    const bool written = Files::write(path, bytes);
    answering_ = InFlight::hold();
    answer_.post([this, path, written] {
        // Moved to a local so that the token lasts through the dispatch, while a save started by a
        // listener can store its own in answering_.
        InFlight::Token done = std::move(answering_);
        if (written)
            dispatchEvent(DataEvent(Event::COMPLETE, path));
        else
            dispatchEvent(DataEvent(Event::IO_ERROR, QStringLiteral("cannot write %1").arg(path)));
    });
}

} // namespace rt
