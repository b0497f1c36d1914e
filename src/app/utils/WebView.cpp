/*
 * Lays one platform web view over the stage and refits it when the stage changes size. The stage
 * comes from an installed source, so that source must be set before the first use for resizes to
 * be followed.
 */
#include "app/utils/WebView.h"

#include "runtime/display/Stage.h"

namespace velmora::utils {

rt::Stage* WebView::controllerStage() {
    return stage_source_ ? stage_source_() : nullptr;
}

WebView& WebView::instance() {
    if (!instance_)
        instance_.reset(new WebView());
    return *instance_;
}

void WebView::resetInstance() {
    instance_.reset();
}

WebView::WebView() : view_(rt::Provider<rt::WebView>::make()) {
    if (rt::Stage* stage = controllerStage())
        subscriptions_.on(*stage, rt::Event::RESIZE, [this](rt::Event&) {
            // A resize while hidden can be skipped, as setVisible measures the stage again.
            if (view_->showing())
                fitToStage();
        });
}

void WebView::setVisible(bool visible) {
    isVisible_ = visible;
    if (visible)
        fitToStage();
    else
        view_->hide();
}

void WebView::fitToStage() {
    // A view the platform cannot show reports so through showing(); nothing else is to be done.
    if (const rt::Stage* stage = controllerStage())
        view_->show(QRect(0, 0, int(stage->stageWidth()), int(stage->stageHeight())));
}

} // namespace velmora::utils
