#pragma once

#include "app/events/EventNames.h"
#include "runtime/display/Clip.h"
#include "runtime/events/Subscriptions.h"

#include <vector>

namespace velmora::utils {

// A button showing the current language: one frame per language, labelled with its id. A click
// asks for the language dialog with a bubbling "show_language_dialog".
class LanguageFlag : public rt::Clip {
public:
    static inline const QString& SHOW_LANGUAGE_DIALOG = events::EventNames::SHOW_LANGUAGE_DIALOG;

    struct Frame {
        QString language;
        rt::DisplayObjectPtr art;
    };

    // A flag over the given frames, stopped on the first, then showing the translator's language.
    static std::shared_ptr<LanguageFlag> create(const std::vector<Frame>& frames);

    // Moves to the frame of the translator's language; stays put without one or without a language.
    void showLanguage();

private:
    LanguageFlag() = default;
    void init(const std::vector<Frame>& frames);

    rt::Subscriptions listeners_;
};

} // namespace velmora::utils
