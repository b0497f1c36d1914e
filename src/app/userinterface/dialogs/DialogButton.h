#pragma once

#include "app/utils/ActiveButton.h"

namespace velmora::userinterface::dialogs {

// A highlighting pill button of a dialog with its caption label; the dialog listens for its presses.
class DialogButton : public utils::ActiveButton {
public:
    // A pill of the width; primary ones are teal. The caption label is named captionName.
    static std::shared_ptr<DialogButton> create(const QString& caption, double width, bool primary,
                                                const QString& captionName = QStringLiteral("c"));

private:
    DialogButton() = default;
};

} // namespace velmora::userinterface::dialogs
