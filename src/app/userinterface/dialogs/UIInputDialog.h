#pragma once

#include "app/userinterface/dialogs/UIDialog.h"

namespace velmora::userinterface::dialogs {

// A question with a one-line entry, OK and cancel; OK answers with the entry's `text` (empty
// without an entry). The entry starts unmasked; `password` masks it.
class UIInputDialog : public UIDialog {
public:
    static constexpr double kWidth = 340;
    static constexpr double kHeight = 230;

    static std::shared_ptr<UIInputDialog> create() { return make<UIInputDialog>(); }

    bool password() const override;
    void setPassword(bool masked) override;

protected:
    UIInputDialog() = default;
    void build() override;
    void ready() override { controls()->setCancel(true); }
    void okBtnClickHandler(rt::Event& event) override;

    friend class UIDialog;
};

} // namespace velmora::userinterface::dialogs
