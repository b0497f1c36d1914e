/*
 * Builds the camera tile with an empty caption; dressAsTile() comes first because the translator
 * is then given the tile's caption field.
 */
#include "app/userinterface/dialogs/WebcamButton.h"

#include "app/utils/Translator.h"

namespace velmora::userinterface::dialogs {

std::shared_ptr<WebcamButton> WebcamButton::create() {
    std::shared_ptr<WebcamButton> button(new WebcamButton());
    button->dressAsTile(art::Icons::Kind::Camera, QString(), CAPTION_FIELD);
    utils::Translator::instance().subscribe(button->captionField(), CAPTION_KEY);
    return button;
}

} // namespace velmora::userinterface::dialogs
