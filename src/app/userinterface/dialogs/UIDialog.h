#pragma once

#include "app/animationpackage/IAnimation.h"
#include "app/userinterface/dialogs/UIDialogControls.h"
#include "runtime/core/Value.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"
#include "runtime/text/TextField.h"

#include <functional>
#include <memory>
#include <optional>

namespace velmora::userinterface::dialogs {

class UIDialog;
using UIDialogPtr = std::shared_ptr<UIDialog>;

// The base of every dialog: art whose parts are looked up by name, all optional ("bg_cl",
// "controls_cl", "close_cl", "header_text"). A new dialog is hidden, at opacity 0 and fading in; the
// manager shows it. OK answers "ok_dialog", cancel and the close chip "cancel_dialog", both with a
// record whose `data` echoes the dialog's data, then the dialog closes: "close_dialog" goes out (the
// manager drops it), input stops, it fades out and leaves the display when the fade ends. The header
// is translated when set and again after every language load.
class UIDialog : public rt::Sprite {
public:
    // A dialog of a built-in type ("dialog_info", "dialog_input", "dialog_confirm") or of a class
    // name under "userinterface.dialogs", given the header and put on the manager's stack; null when
    // no manager exists or the type is unknown ("unknown dialog type" goes to the debug log).
    static UIDialogPtr showNewDialog(const QString& type, const QString& header,
                                     const rt::Record& options = {});

    void setHeader(const QString& header);
    const QString& header() const { return header_; }
    void activate() { setVisible(true); }
    void deactivate() { setVisible(false); }
    const UIDialogControlsPtr& controls() const { return controls_; }
    const rt::Value& data() const { return data_; }
    virtual void setData(rt::Value data) { data_ = std::move(data); }
    // Whether the text entry masks its characters; dialogs without an entry read false.
    virtual bool password() const { return false; }
    // Whether the workspace beneath takes no touches while the dialog is the active one; a notice
    // shown with the option "modal" false lets the painting go on around it.
    bool modal() const { return modal_; }
    virtual void setPassword(bool) {}
    void close();

protected:
    UIDialog() = default;
    // Builds the art, looks up the parts, starts the fade-in; create() of each dialog calls it.
    void init();
    // Adds the dialog's art as its children.
    virtual void build() = 0;
    // Runs after the parts are found, for what a dialog adds.
    virtual void ready() {}

    virtual void okBtnClickHandler(rt::Event& event);
    virtual void cancelBtnClickHandler(rt::Event& event);
    // The parts of the common frame: the card of the size, the header, the close chip and the
    // OK/cancel pair at the card's foot.
    struct Frame {
        double width = 0;
        double height = 0;
        bool controls = false;
        bool header = true;
        bool close = true;
    };
    void buildFrame(const Frame& frame);
    // Adds the one-line entry "input_text" on its background "input_bg" at (x, y); presses that
    // start in the entry stay there, so typing never drags the dialogs.
    void buildEntry(double x, double y, double width);
    // The entry "input_text", or null without one.
    rt::TextFieldPtr entry() const;
    // The entry's text, or none without an entry.
    std::optional<QString> entryText() const;
    // Dispatches an answer whose record holds `data` and the given fields.
    void answer(const QString& type, rt::Record fields = {});
    // Sends the press of a child named name to handler.
    void onPress(const QString& name, std::function<void()> handler);
    void destroy();
    void performDestruction();

    template <class Dialog> static std::shared_ptr<Dialog> make() {
        std::shared_ptr<Dialog> dialog(new Dialog());
        dialog->init();
        return dialog;
    }

    animationpackage::AnimationPtr animation;

private:
    void onControlsLayout(rt::Event& event);
    void onTranslatorReady(rt::Event& event);

    QString header_;
    rt::Value data_;
    bool modal_ = true;
    UIDialogControlsPtr controls_;
    rt::DisplayObjectPtr background_;
    rt::Subscriptions animationListeners_;

protected:
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions subscriptions_;
};

} // namespace velmora::userinterface::dialogs
