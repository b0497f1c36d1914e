/*
 * Keeps the flag on the translator's current language: the frames are labelled with language ids,
 * and each ready event of the translator moves to the matching one. A click only asks for the
 * dialog and leaves the frame as it is.
 */
#include "app/utils/LanguageFlag.h"

#include "app/events/AdvancedEvent.h"
#include "app/utils/Translator.h"
#include "runtime/events/MouseEvent.h"

namespace velmora::utils {

std::shared_ptr<LanguageFlag> LanguageFlag::create(const std::vector<Frame>& frames) {
    std::shared_ptr<LanguageFlag> flag(new LanguageFlag);
    flag->init(frames);
    return flag;
}

void LanguageFlag::init(const std::vector<Frame>& frames) {
    for (const Frame& frame : frames)
        addFrame({frame.art}, frame.language);
    gotoAndStop(1);
    setButtonMode(true);
    listeners_.on(Translator::instance(), Translator::TRANSLATOR_READY,
                  [this](rt::Event&) { showLanguage(); });
    listeners_.on(*this, rt::MouseEvent::CLICK, [this](rt::Event&) {
        dispatchEvent(events::AdvancedEvent(SHOW_LANGUAGE_DIALOG, {}, true));
    });
    // The translator may have been ready before this flag began to listen, so the first state is
    // read directly.
    showLanguage();
}

void LanguageFlag::showLanguage() {
    if (const auto language = Translator::instance().getLanguage())
        gotoAndStop(*language);
}

} // namespace velmora::utils
