#pragma once

#include "app/userinterface/dialogs/UIDialog.h"

namespace velmora::userinterface::dialogs {

// The dialogs by the names they are asked for: the three built-in types ("dialog_info",
// "dialog_input", "dialog_confirm") and every dialog class by its full name under
// "userinterface.dialogs".
class DialogRegistry {
public:
    static inline const QString PACKAGE = QStringLiteral("userinterface.dialogs.");

    // A new dialog for the name, or null when no dialog bears it.
    static UIDialogPtr create(const QString& name);
};

} // namespace velmora::userinterface::dialogs
