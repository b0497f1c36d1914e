/*
 * Passes text to and from Qt's application-wide clipboard, so the QGuiApplication must exist
 * first.
 */
#include "runtime/services/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace rt {

void Clipboard::setText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QString Clipboard::text() {
    return QGuiApplication::clipboard()->text();
}

} // namespace rt
