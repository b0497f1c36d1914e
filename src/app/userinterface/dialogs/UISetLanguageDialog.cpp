/*
 * Offers one button for each row of a fixed language table and sends the chosen row's code as the
 * language event, then closes. build names the buttons from the table and ready finds them by the
 * same names, so the two must go on sharing it.
 */
#include "app/userinterface/dialogs/UISetLanguageDialog.h"

#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "app/userinterface/dialogs/DialogButton.h"

namespace velmora::userinterface::dialogs {

namespace {

constexpr double kFirstButtonY = 76;
constexpr double kButtonStep = 58;

constexpr double kButtonWidth = 220;

// Each language button shows the language's own name.
struct Choice {
    const char* name;
    const char* code;
    const char* caption;
};

constexpr Choice kChoices[] = {
    {"btn_en", "en", "English"},
    {"btn_ru", "ru", "Русский"},
    {"btn_ua", "ua", "Українська"},
};

} // namespace

void UISetLanguageDialog::build() {
    buildFrame({.width = kWidth, .height = kHeight});
    double y = kFirstButtonY;
    for (const Choice& choice : kChoices) {
        auto button = addChild(DialogButton::create(QString::fromUtf8(choice.caption), kButtonWidth, false));
        button->setName(QString::fromLatin1(choice.name));
        button->setX((kWidth - kButtonWidth) / 2);
        button->setY(y);
        // The three rows land at 76, 134 and 192.
        y += kButtonStep;
    }
}

void UISetLanguageDialog::ready() {
    for (const Choice& choice : kChoices) {
        const QString code = QString::fromLatin1(choice.code);
        // The code is captured by value because the handler runs long after this loop has ended.
        onPress(QString::fromLatin1(choice.name), [this, code] {
            dispatchEvent(events::AdvancedEvent(events::EventNames::SET_LANGUAGE, code, true));
            close();
        });
    }
}

} // namespace velmora::userinterface::dialogs
