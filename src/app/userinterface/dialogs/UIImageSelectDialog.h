#pragma once

#include "app/userinterface/dialogs/UIDialog.h"

namespace velmora::userinterface::dialogs {

// Where a new picture comes from: the camera tile "webcam_cl" answers "ok_dialog" with `source`
// "webcam", the file tile "file_cl" with "file", the close chip "cancel_dialog"; each then closes.
// Its caption "c" says what to choose; it has no header.
class UIImageSelectDialog : public UIDialog {
public:
    static constexpr double kWidth = 340;
    static constexpr double kHeight = 240;
    static inline const QString WEBCAM = QStringLiteral("webcam");
    static inline const QString FILE = QStringLiteral("file");

    static std::shared_ptr<UIImageSelectDialog> create() { return make<UIImageSelectDialog>(); }

protected:
    UIImageSelectDialog() = default;
    void build() override;
    void ready() override;

    friend class UIDialog;
};

} // namespace velmora::userinterface::dialogs
