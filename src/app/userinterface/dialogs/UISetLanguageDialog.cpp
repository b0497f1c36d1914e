#include "app/userinterface/dialogs/UISetLanguageDialog.h"

#include "app/events/AdvancedEvent.h"
#include "app/userinterface/dialogs/LangButton.h"

namespace velmora::userinterface::dialogs {

namespace {

constexpr double kFirstButtonY = 76;
constexpr double kButtonStep = 58;

struct Choice {
    const char* name;
    const char* code;
    std::shared_ptr<LangButton> (*make)();
};

constexpr Choice kChoices[] = {
    {"btn_en", "en", &LangButton::english},
    {"btn_ru", "ru", &LangButton::russian},
    {"btn_ua", "ua", &LangButton::ukrainian},
};

} // namespace

void UISetLanguageDialog::build() {
    buildFrame(kWidth, kHeight, false);
    double y = kFirstButtonY;
    for (const Choice& choice : kChoices) {
        auto button = addChild(choice.make());
        button->setName(QString::fromLatin1(choice.name));
        button->setX((kWidth - LangButton::kWidth) / 2);
        button->setY(y);
        y += kButtonStep;
    }
}

void UISetLanguageDialog::ready() {
    for (const Choice& choice : kChoices) {
        const QString code = QString::fromLatin1(choice.code);
        onPress(QString::fromLatin1(choice.name), [this, code] {
            dispatchEvent(events::AdvancedEvent(QStringLiteral("setLanguage"), code, true));
            close();
        });
    }
}

} // namespace velmora::userinterface::dialogs
