/*
 * Ignores both arguments; the false return is still followed by ioError.
 */
#include "runtime/platform/FileChooser.h"

#include "runtime/platform/NotAvailable.h"

namespace rt {

bool FileChooser::browse(const QString&, const QString&) {
    answerNotAvailable(answer_, *this);
    return false;
}

} // namespace rt
