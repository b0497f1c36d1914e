#pragma once

#include "app/userinterface/dialogs/UIDialog.h"
#include "app/utils/PointerDrag.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Listener.h"
#include "runtime/events/Subscriptions.h"
#include "runtime/time/Timer.h"

#include <map>
#include <optional>
#include <vector>

namespace velmora::userinterface {

// The dialog manager: one node above the workspace holding three layers, bottom to top the
// informers, the dialogs (with the page control) and the context. Of the stack of open dialogs,
// oldest first, exactly the active one is shown; after every add and close the newest becomes
// active. A press anywhere on the dialog layer drags all dialogs together. The first dialog of a
// stack centres the layer; a resize of the stage scales the layer's position. Placing and dragging
// work in the manager's own units, whatever its parent's scale, and the active dialog is kept on
// the screen. While a dialog is open a shade under the dialog layer covers the screen, so the
// workspace beneath takes no touches. Every 500 ms the manager puts itself back on top of its
// parent's children.
class UI : public rt::Sprite {
public:
    static inline const QString DIALOG_INFO = QStringLiteral("dialog_info");
    static inline const QString DIALOG_INPUT = QStringLiteral("dialog_input");
    static inline const QString DIALOG_CONFIRM = QStringLiteral("dialog_confirm");
    static constexpr std::int64_t kTopCheckMs = 500;

    // Builds the manager and registers it as the one instance.
    static std::shared_ptr<UI> create();
    // The registered manager, or null.
    static std::shared_ptr<UI> instance() { return instance_.lock(); }
    static void resetInstance() { instance_.reset(); }

    // A new dialog of the type with the header, on the stack; null for an unknown type.
    dialogs::UIDialogPtr showDialog(const QString& type, const QString& header,
                                    const rt::Record& options = {});
    // Puts a dialog on the stack once; a second add changes nothing.
    void addDialog(const dialogs::UIDialogPtr& dialog);
    void showPrevDialog() { page(-1); }
    void showNextDialog() { page(1); }
    // The manager lives as long as the application.
    void destroy() {}

    const std::vector<dialogs::UIDialogPtr>& stack() const { return stack_; }
    const dialogs::UIDialogPtr& activeDialog() const { return active_; }
    const rt::SpritePtr& informersLayer() const { return informers_; }
    const rt::SpritePtr& dialogLayer() const { return dialogLayer_; }
    const rt::SpritePtr& contextLayer() const { return context_; }
    // The shade "modal_cl" that takes the touches outside the dialogs while one is open.
    const rt::SpritePtr& modalShade() const { return shade_; }
    // The page control "controls_cl" with "prev_btn", "next_btn" and the label "out".
    const rt::DisplayObjectPtr& pageControl() const { return pageControl_; }

private:
    UI() = default;
    void build();
    void onDialogClosed(rt::Event& event);
    void updateScope();
    void updatePageControl();
    void page(int step);
    void layout(bool forced);
    // The screen in the manager's units.
    rt::Rect screen() const;
    // Moves the dialog layer to at, as near as keeps the active dialog on the screen.
    void placeLayer(rt::Point at);
    void updateShade();
    void onPress(rt::Event& event);
    void keepOnTop();

    static inline std::weak_ptr<UI> instance_;

    std::vector<dialogs::UIDialogPtr> stack_;
    dialogs::UIDialogPtr active_;
    rt::SpritePtr informers_, shade_, dialogLayer_, context_;
    rt::DisplayObjectPtr pageControl_;
    std::optional<rt::Point> previousStage_;
    rt::Timer topCheck_{kTopCheckMs};
    utils::PointerDrag drag_;
    rt::Listener stageResize_;
    // The close listener of each dialog on the stack; dropped as the dialog closes.
    std::map<const rt::EventDispatcher*, rt::Listener> closing_;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions subscriptions_;
};

using UIPtr = std::shared_ptr<UI>;

} // namespace velmora::userinterface
