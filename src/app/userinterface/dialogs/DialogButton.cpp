/*
 * Builds dialog buttons by having DialogArt add the frames and caption to a new button, then
 * turning on button mode. The tile steps live in dressAsTile, which works on an existing object so
 * that derived classes can reuse them.
 */
#include "app/userinterface/dialogs/DialogButton.h"

#include "art/DialogArt.h"

namespace velmora::userinterface::dialogs {

std::shared_ptr<DialogButton> DialogButton::create(const QString& caption, double width, bool primary,
                                                   const QString& captionName) {
    // The constructor is protected, so std::make_shared could not call it.
    std::shared_ptr<DialogButton> button(new DialogButton());
    art::DialogArt::addPillFrames(*button, caption, width, primary, captionName);
    button->setButtonMode(true);
    return button;
}

std::shared_ptr<DialogButton> DialogButton::createTile(art::Icons::Kind symbol, const QString& caption,
                                                       const QString& captionName) {
    std::shared_ptr<DialogButton> button(new DialogButton());
    button->dressAsTile(symbol, caption, captionName);
    return button;
}

void DialogButton::dressAsTile(art::Icons::Kind symbol, const QString& caption, const QString& captionName) {
    art::DialogArt::addTileFrames(*this, symbol, caption, captionName);
    setButtonMode(true);
}

} // namespace velmora::userinterface::dialogs
