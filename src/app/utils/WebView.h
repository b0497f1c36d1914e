#pragma once

#include "runtime/events/Subscriptions.h"
#include "runtime/platform/WebView.h"

#include <memory>

namespace rt {
class Stage;
}

namespace velmora::utils {

// The one embedded web view, laid over the whole of the controller's stage while visible. Nothing in
// the application shows it; on a system without a web engine it never counts as visible.
class WebView {
public:
    // The wrapper, made on first use: it makes the platform view and follows the stage's size.
    static WebView& instance();
    // For tests: drops the wrapper and its platform view.
    static void resetInstance();

    // The platform web view.
    rt::WebView& view() { return *view_; }
    // True shows the view over the whole stage, false takes it off; the flag is kept either way.
    void setVisible(bool visible);
    // True when the flag is set and the view is on the stage.
    bool visible() const { return isVisible_ && view_->showing(); }

private:
    WebView();
    void fitToStage();

    static inline std::unique_ptr<WebView> instance_;

    std::shared_ptr<rt::WebView> view_;
    bool isVisible_ = false;
    rt::Subscriptions subscriptions_;
};

} // namespace velmora::utils
