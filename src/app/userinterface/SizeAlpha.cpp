/*
 * Places the two sliders: build() fixes their height, updateSize() their x, and refresh() passes
 * the active tool to both.
 */
#include "app/userinterface/SizeAlpha.h"

namespace velmora::userinterface {

std::shared_ptr<SizeAlpha> SizeAlpha::create() {
    std::shared_ptr<SizeAlpha> group(new SizeAlpha());
    group->build();
    return group;
}

void SizeAlpha::build() {
    setName(QStringLiteral("size_alpha_params_cl"));
    for (const QString& type : {SCROLL_START, SCROLL_COMPLETE})
        subscriptions_.on(*this, type, [](rt::Event& e) { e.stopPropagation(); });
    size_ = addChild(optionspackage::elements::SizeElement::create());
    intensity_ = addChild(optionspackage::elements::IntensityElement::create());
    size_->setY(kSliderTop);
    intensity_->setY(kSliderTop);
}

void SizeAlpha::updateSize(double width) {
    // The origin is the toolbar's middle, so half the width is taken off: at 1024 the sliders
    // stand at -478 and -426.
    size_->setX(kSizeFromLeft - width / 2);
    intensity_->setX(kIntensityFromLeft - width / 2);
}

void SizeAlpha::refresh(tools::ToolClass* tool) {
    size_->refresh(tool);
    intensity_->refresh(tool);
}

} // namespace velmora::userinterface
