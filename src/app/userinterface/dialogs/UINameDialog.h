#pragma once

#include "app/userinterface/dialogs/UIDialog.h"

namespace velmora::userinterface::dialogs {

// A name for the painting: an entry and one OK button "ok_cl"; OK answers with the entry's `text`,
// and only a dialog without an entry answers the default name.
class UINameDialog : public UIDialog {
public:
    static constexpr double kWidth = 340;
    static constexpr double kHeight = 230;
    static inline const QString DEFAULT_NAME = QStringLiteral("Tessaro masterpiece");

    static std::shared_ptr<UINameDialog> create() { return make<UINameDialog>(); }

protected:
    UINameDialog() = default;
    void build() override;
    void ready() override;

    friend class UIDialog;
};

} // namespace velmora::userinterface::dialogs
