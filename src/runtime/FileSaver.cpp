/*
 * Writes no file: save returns false and reports "ioError" on a later turn.
 */
#include "runtime/FileSaver.h"

#include "runtime/NotAvailable.h"

namespace rt {

bool FileSaver::save(const QByteArray&, const QString&) {
    answerNotAvailable(answer_, *this);
    return false;
}

} // namespace rt
