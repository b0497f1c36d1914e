#pragma once

#include "app/utils/ActiveClip.h"
#include "runtime/events/Subscriptions.h"
#include "runtime/text/TextField.h"

namespace velmora::utils {

// An active clip that highlights itself while the pointer is over it: rolling over plays the
// highlight forward frame by frame, rolling out plays it back to frame 1. A disabled button drops
// its highlight and ignores the pointer rolling over it.
class ActiveButton : public ActiveClip {
public:
    static inline const QString CAPTION_FIELD = QStringLiteral("c_field");
    static inline const QString CAPTION_OK = QStringLiteral("c_ok");

    static std::shared_ptr<ActiveButton> create();

    bool enabled() const { return enabled_; }
    // Writing false also hides the highlight.
    void setEnabled(bool enabled);

    // The caption labels its art may carry ("c_field", "c_ok"), or null.
    rt::TextFieldPtr captionField() const { return caption(CAPTION_FIELD); }
    rt::TextFieldPtr captionOk() const { return caption(CAPTION_OK); }

protected:
    ActiveButton();

    void onRollOver(rt::Event& event);
    void onRollOut(rt::Event& event);

    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions subscriptions_;

private:
    rt::TextFieldPtr caption(const QString& name) const;

    bool enabled_ = true;
};

using ActiveButtonPtr = std::shared_ptr<ActiveButton>;

} // namespace velmora::utils
