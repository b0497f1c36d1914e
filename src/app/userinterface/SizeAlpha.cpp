#include "app/userinterface/SizeAlpha.h"

namespace velmora::userinterface {

std::shared_ptr<SizeAlpha> SizeAlpha::create() {
    std::shared_ptr<SizeAlpha> group(new SizeAlpha());
    group->build();
    return group;
}

void SizeAlpha::build() {
    using optionspackage::elements::IntensityElement;
    using optionspackage::elements::SizeElement;
    setName(QStringLiteral("size_alpha_params_cl"));
    size_ = addChild(SizeElement::create());
    intensity_ = addChild(IntensityElement::create());
    for (const auto& [element, x] : {std::pair<rt::DisplayObject*, double>{size_.get(), kSizeX},
                                     std::pair<rt::DisplayObject*, double>{intensity_.get(), kIntensityX}}) {
        element->setX(x);
        element->setY(kTrackTop);
    }
    for (const QString& type : {SCROLL_START, SCROLL_COMPLETE})
        subscriptions_.on(*this, type, [](rt::Event& e) { e.stopPropagation(); });
}

void SizeAlpha::refresh(tools::ToolClass* tool) {
    size_->refresh(tool);
    intensity_->refresh(tool);
}

} // namespace velmora::userinterface
