#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"

namespace velmora::userinterface::dialogs {

// A dialog's OK/cancel pair ("ok_cl", "cancel_cl", either may be absent). Writing a flag shows or
// hides its button and lays the shown ones out left to right, 10 units apart, then raises
// "update_layout"; presses raise "ok_btn_click" and "cancel_btn_click".
class UIDialogControls : public rt::Sprite {
public:
    static constexpr double kGap = 10;
    static constexpr double kButtonWidth = 120;

    // A pair built from the dialog art with both buttons shown.
    static std::shared_ptr<UIDialogControls> create();

    bool ok() const { return ok_; }
    void setOk(bool shown);
    bool cancel() const { return cancel_; }
    void setCancel(bool shown);
    // The width the shown buttons take; 0 until the first layout.
    double size() const { return size_; }

private:
    UIDialogControls() = default;
    void build();
    void layout();

    bool ok_ = true;
    bool cancel_ = true;
    double size_ = 0;
    rt::DisplayObjectPtr okButton_;
    rt::DisplayObjectPtr cancelButton_;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions subscriptions_;
};

using UIDialogControlsPtr = std::shared_ptr<UIDialogControls>;

} // namespace velmora::userinterface::dialogs
