/*
 * Writes nothing: false is returned first, and ioError follows later.
 */
#include "runtime/platform/FileSaver.h"

#include "runtime/platform/NotAvailable.h"

namespace rt {

bool FileSaver::save(const QByteArray&, const QString&) {
    answerNotAvailable(answer_, *this);
    return false;
}

} // namespace rt
