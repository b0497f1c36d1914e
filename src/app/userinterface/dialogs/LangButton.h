#pragma once

#include "app/utils/ActiveButton.h"

namespace velmora::userinterface::dialogs {

// A language button of the language dialog: a highlighting pill with the language's own name.
class LangButton : public utils::ActiveButton {
public:
    static constexpr double kWidth = 220;

    // The English, Russian and Ukrainian buttons.
    static std::shared_ptr<LangButton> english() { return create(QStringLiteral("English")); }
    static std::shared_ptr<LangButton> russian() { return create(QStringLiteral("Русский")); }
    static std::shared_ptr<LangButton> ukrainian() { return create(QStringLiteral("Українська")); }

private:
    LangButton() = default;
    static std::shared_ptr<LangButton> create(const QString& caption);
};

} // namespace velmora::userinterface::dialogs
