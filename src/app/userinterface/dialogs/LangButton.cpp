/*
 * Builds language pills of one fixed width, in the non-primary style, with the caption passed on
 * exactly as given.
 */
#include "app/userinterface/dialogs/LangButton.h"

#include "art/DialogArt.h"

namespace velmora::userinterface::dialogs {

std::shared_ptr<LangButton> LangButton::create(const QString& caption) {
    std::shared_ptr<LangButton> button(new LangButton());
    art::DialogArt::addPillFrames(*button, caption, kWidth, false);
    button->setButtonMode(true);
    return button;
}

} // namespace velmora::userinterface::dialogs
