#pragma once

#include "app/userinterface/dialogs/UIDialog.h"

namespace velmora::userinterface::dialogs {

// Whether to tell others about a picture, shown as a thumbnail: OK ("ok_cl") answers "ok_dialog"
// with `data`, "No" ("no_cl") answers nothing; both close. The header is the caller's question.
class UISendNotificationDialog : public UIDialog {
public:
    static constexpr double kWidth = 273;
    static constexpr double kHeight = 310;
    // The thumbnail box "thumb_cl" in dialog coordinates and the area its picture fits into.
    static constexpr double kBoxX = 56;
    static constexpr double kBoxY = 123;
    static constexpr double kBoxWidth = 161;
    static constexpr double kBoxHeight = 95;

    static std::shared_ptr<UISendNotificationDialog> create() { return make<UISendNotificationDialog>(); }

    // Stores the record and shows the raster of its field `bitmap` in the box instead of any earlier
    // one: scaled down to fit the area, never up, and centred in it. No raster leaves the box empty.
    void setData(rt::Value data) override;

protected:
    UISendNotificationDialog() = default;
    void build() override;
    void ready() override;

    friend class UIDialog;

private:
    rt::SpritePtr box_;
};

} // namespace velmora::userinterface::dialogs
