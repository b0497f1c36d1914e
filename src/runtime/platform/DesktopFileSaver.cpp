/*
 * Saves bytes through a Qt save dialog that stays open after save returns. The bytes wait in
 * bytes_ until the dialog reports a path, which goes to the base class to be written and answered;
 * a dismissal posts a cancel event instead.
 */
#include "runtime/platform/DesktopFileSaver.h"

#include "runtime/platform/NotAvailable.h"
#include "runtime/services/Folders.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace rt {

DesktopFileSaver::~DesktopFileSaver() {
    delete dialog_;
}

bool DesktopFileSaver::isAvailable() const {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

bool DesktopFileSaver::save(const QByteArray& bytes, const QString& proposedName) {
    if (!isAvailable())
        return FileSaver::save(bytes, proposedName);
    // One dialog at a time: a new save discards the previous one. The QPointer is null if that
    // dialog is already gone, and deleting null does nothing.
    delete dialog_;
    bytes_ = bytes;
    dialog_ = new QFileDialog(nullptr, QString(), QDir(Folders::paths().documents).filePath(proposedName),
                              QStringLiteral("JPEG (*.jpg *.jpeg)"));
    dialog_->setAcceptMode(QFileDialog::AcceptSave);
    dialog_->setDefaultSuffix(QStringLiteral("jpg"));
    QObject::connect(dialog_, &QFileDialog::fileSelected, dialog_, [this](const QString& path) { chosen(path); });
    // Posting the answer lets a listener call save again, which deletes the dialog, without doing
    // so inside the dialog's own signal.
    QObject::connect(dialog_, &QFileDialog::rejected, dialog_,
                     [this] { answer_.post([this] { dispatchEvent(Event(Event::CANCEL)); }); });
    dialog_->open();
    return true;
}

void DesktopFileSaver::chosen(const QString& path) {
    writeAndAnswer(path, bytes_);
    bytes_.clear();
}

} // namespace rt
