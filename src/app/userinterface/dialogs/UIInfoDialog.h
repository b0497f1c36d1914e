#pragma once

#include "app/userinterface/dialogs/UIDialog.h"

namespace velmora::userinterface::dialogs {

// A message with one OK button; its header is its only text.
class UIInfoDialog : public UIDialog {
public:
    static constexpr double kWidth = 340;
    static constexpr double kHeight = 180;

    static std::shared_ptr<UIInfoDialog> create() { return make<UIInfoDialog>(); }

protected:
    UIInfoDialog() = default;
    void build() override { buildFrame({.width = kWidth, .height = kHeight, .controls = true}); }
    void ready() override { controls()->setCancel(false); }

    friend class UIDialog;
};

} // namespace velmora::userinterface::dialogs
