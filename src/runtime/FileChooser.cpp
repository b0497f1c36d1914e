/*
 * Opens no dialog: browse returns false, and listeners get "ioError" on a later turn.
 */
#include "runtime/FileChooser.h"

#include "runtime/NotAvailable.h"

namespace rt {

bool FileChooser::browse(const QString&, const QString&) {
    answerNotAvailable(answer_, *this);
    return false;
}

} // namespace rt
