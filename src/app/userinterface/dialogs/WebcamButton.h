#pragma once

#include "app/userinterface/dialogs/DialogButton.h"

namespace velmora::userinterface::dialogs {

// The camera tile of the image source dialog: its caption "c_field" follows
// dialogs.imageselect.webcam through language loads.
class WebcamButton : public DialogButton {
public:
    static inline const QString CAPTION_KEY = QStringLiteral("dialogs.imageselect.webcam");

    static std::shared_ptr<WebcamButton> create();

private:
    WebcamButton() = default;
};

} // namespace velmora::userinterface::dialogs
