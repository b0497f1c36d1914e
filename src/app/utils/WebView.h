#pragma once

#include "runtime/events/Subscriptions.h"
#include "runtime/platform/WebView.h"

#include <functional>
#include <memory>

namespace rt {
class Stage;
}

namespace velmora::utils {

// The one embedded web view, laid over the whole of the controller's stage while visible. Nothing in
// the application shows it; on a system without a web engine it never counts as visible.
class WebView {
public:
    // Answers the controller's stage, or null while there is none.
    using StageSource = std::function<rt::Stage*()>;

    // Installs where the view finds the stage it covers; the controller installs it as it starts.
    // A wrapper made before keeps the stage it found then.
    static void setStageSource(StageSource source) { stage_source_ = std::move(source); }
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
    static rt::Stage* controllerStage();

    static inline StageSource stage_source_;
    static inline std::unique_ptr<WebView> instance_;

    std::shared_ptr<rt::WebView> view_;
    bool isVisible_ = false;
    rt::Subscriptions subscriptions_;
};

} // namespace velmora::utils
