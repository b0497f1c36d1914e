/*
 * Pairs a scripted pick with an open chooser through two static slots, whichever of the two comes
 * first.
 */
#include "runtime/host/ScriptedFileChooser.h"

#include "runtime/events/DataEvent.h"

#include <QFileInfo>

namespace rt {

ScriptedFileChooser::~ScriptedFileChooser() {
    if (open_ == this)
        open_ = nullptr;
}

bool ScriptedFileChooser::browse(const QString&, const QString&) {
    open_ = this;
    if (waiting_) {
        answerWith(*waiting_);
        waiting_.reset();
    }
    return true;
}

void ScriptedFileChooser::pick(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (open_)
        open_->answerWith(absolute);
    else
        waiting_ = absolute;
}

void ScriptedFileChooser::answerWith(const QString& path) {
    // Cleared before the posted event runs, so a second pick made meanwhile waits for the next
    // browse.
    open_ = nullptr;
    answer_.post([this, path] { dispatchEvent(DataEvent(QStringLiteral("select"), path)); });
}

} // namespace rt
