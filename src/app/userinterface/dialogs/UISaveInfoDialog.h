#pragma once

#include "app/userinterface/dialogs/UIDialog.h"

namespace velmora::userinterface::dialogs {

// A note shown before a save, with a box "do not show me this message again"; OK ("ok_cl") writes
// the setting "hide_save_info" as true when the box is ticked, then answers "ok_dialog" without a
// record.
class UISaveInfoDialog : public UIDialog {
public:
    static constexpr double kWidth = 360;
    static constexpr double kHeight = 330;
    static inline const QString HIDE_SAVE_INFO = QStringLiteral("hide_save_info");

    static std::shared_ptr<UISaveInfoDialog> create() { return make<UISaveInfoDialog>(); }

protected:
    UISaveInfoDialog() = default;
    void build() override;
    void ready() override;

    friend class UIDialog;
};

} // namespace velmora::userinterface::dialogs
