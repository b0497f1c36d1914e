#include "app/userinterface/dialogs/DialogButton.h"

#include "art/DialogArt.h"

namespace velmora::userinterface::dialogs {

std::shared_ptr<DialogButton> DialogButton::create(const QString& caption, double width, bool primary,
                                                   const QString& captionName) {
    std::shared_ptr<DialogButton> button(new DialogButton());
    art::DialogArt::addPillFrames(*button, caption, width, primary, captionName);
    button->setButtonMode(true);
    return button;
}

} // namespace velmora::userinterface::dialogs
