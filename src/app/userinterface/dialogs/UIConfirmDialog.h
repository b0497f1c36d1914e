#pragma once

#include "app/userinterface/dialogs/UIDialog.h"

namespace velmora::userinterface::dialogs {

// A question answered by OK or cancel; its header is its only text.
class UIConfirmDialog : public UIDialog {
public:
    static constexpr double kWidth = 340;
    static constexpr double kHeight = 180;

    static std::shared_ptr<UIConfirmDialog> create() { return make<UIConfirmDialog>(); }

protected:
    UIConfirmDialog() = default;
    void build() override { buildFrame({.width = kWidth, .height = kHeight, .controls = true}); }
    // Both buttons show; writing the flag lays the pair out and centres it.
    void ready() override { controls()->setCancel(true); }

    friend class UIDialog;
};

} // namespace velmora::userinterface::dialogs
