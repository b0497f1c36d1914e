/*
 * Shows Qt's modal open dialog and posts its outcome, so listeners hear it only after browse has
 * returned.
 */
#include "runtime/platform/DesktopFileChooser.h"

#include "runtime/events/DataEvent.h"

#include <QFileDialog>

namespace rt {

bool DesktopFileChooser::browse(const QString& description, const QString& patterns) {
    // Qt separates patterns by spaces inside parentheses: Images with *.jpg;*.gif becomes Images
    // (*.jpg *.gif).
    QString filter = patterns;
    filter.replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString path =
        QFileDialog::getOpenFileName(nullptr, description, QString(), description + " (" + filter + ")");
    answer_.post([this, path] {
        // getOpenFileName returns an empty path when the user cancels.
        if (path.isEmpty())
            dispatchEvent(Event(QStringLiteral("cancel")));
        else
            dispatchEvent(DataEvent(QStringLiteral("select"), path));
    });
    return true;
}

} // namespace rt
