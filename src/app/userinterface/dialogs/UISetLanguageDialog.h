#pragma once

#include "app/userinterface/dialogs/UIDialog.h"

namespace velmora::userinterface::dialogs {

// The choice of language: "btn_en", "btn_ru" and "btn_ua" each raise a bubbling "setLanguage" with
// their code for the controller, then the dialog closes.
class UISetLanguageDialog : public UIDialog {
public:
    static constexpr double kWidth = 340;
    static constexpr double kHeight = 270;

    static std::shared_ptr<UISetLanguageDialog> create() { return make<UISetLanguageDialog>(); }

protected:
    UISetLanguageDialog() = default;
    void build() override;
    void ready() override;

    friend class UIDialog;
};

} // namespace velmora::userinterface::dialogs
